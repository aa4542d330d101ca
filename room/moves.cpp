#include "room/moves.h"

#include "ads/banners.h"
#include "inventory/item_pages.h"
#include "platform/core/scene_object.h"
#include "state/fade_manager.h"
#include "scenes/views.h"
#include "shell/audio_manager.h"
#include "state/flag_manager.h"
#include "state/save_data.h"

namespace game {
namespace {

// The rules act on the flag store, the sound service and this room's panels and frames.
class MovesHost final : public rules::RuleHost {
public:
    explicit MovesHost(Moves& moves) : moves_(moves) {}
    bool flag(int number) const override { return flagSet(number); }
    void writeFlag(int number, bool value) override { setFlag(number, value); }
    void sound(int effect) override { playSE(effect); }
    void view(int view) override { moves_.showView(view); }
    void page(int k) override { moves_.showPage(k); }
    void hideWaku(int item) override {
        if (const engine::ObjRef& frame = moves_.Waku[static_cast<std::size_t>(item - 1)]) frame->setActive(false);
    }

private:
    Moves& moves_;
};

}  // namespace

void Moves::showView(int view) { game::showView(PanelRooms, view); }

void Moves::showPage(int k) { showItemPage(PanelItems, k); }

void Moves::runRule(const rules::Rule& rule) {
    MovesHost host(*this);
    rules::run(rule, host);
}

void Moves::GameEnding1() { endGame("ending1"); }

void Moves::GameEnding2() { endGame("ending2"); }

void Moves::endGame(const char* scene) {
    hideTopBanner();
    hideBottomBanner();
    if (FadeManager* fade = FadeManager::Instance()) fade->LoadLevel(scene, 3);
    playSE(17);
    world().destroy(*this);
}

void Moves::Save() { writeProgressRecord(); }

}  // namespace game
