#pragma once
// A short line over the bottom of the view that answers what the room would otherwise answer with
// silence: a tap on a hot spot that changed nothing (a locked door, a wrong code, an item that does
// not fit) and changes the player did not see happen (something opened elsewhere). The rows are
// the scene's; this component only tells which one holds.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "room/flag_rows.h"
#include "state/flag_manager.h"

namespace game {

class Captions : public engine::Component, public engine::TapWatcher {
public:
    static void bind(engine::TypeBuilder<Captions>& t);
    void start() override;
    void update() override;
    double secondsUntilWork() const override;

    void beforeTap(const engine::SceneObject& control) override;
    void afterTap(const engine::SceneObject& control) override;

    // Shows `text` for `seconds`, in the device's language; texts shown in the same frame (a tap
    // and a change it caused elsewhere) are shown together. Each showing fades the line in, so a
    // second tap on the same thing visibly answers although the words stay the same.
    void show(const LocalText& text);
    bool showing() const { return hideAt_ >= 0; }

    engine::ObjRef line;  // carries the caption's label; hidden between captions
    engine::ObjRef PanelRooms;
    engine::ObjRef PanelItems;
    std::vector<TapCaptionRow> taps;
    std::vector<FlagCaptionRow> events;
    float seconds = 2.2f;

    static constexpr float kShakeSeconds = 0.4f;
    static constexpr float kShakeUnits = 16;
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kFadeFrom = 0.15f;  // of the line's own opacity

private:
    using Flags = std::array<bool, FlagManager::kCount>;
    struct Shaken {
        engine::ObjRef object;
        float restX;
    };
    static Flags currentFlags();
    void startShake(const std::vector<engine::ObjRef>& objects);
    void stepShake();
    float panelX(const engine::ObjRef& panel) const;
    void hide();
    void fadeTo(float fraction);
    void stepFade();

    Flags seen_{};                       // the flags as the last frame left them (for the events)
    Flags beforeTap_{};
    float roomsBefore_ = 0, itemsBefore_ = 0;
    std::optional<std::size_t> pending_;  // the row that holds for the tap under way
    // Times since start, not counted-down frame times: the frame after a wait for input carries
    // the whole wait, which would end a caption shown in that very frame.
    double hideAt_ = -1;                 // when the caption goes; below 0: none shows
    std::uint64_t shownInFrame_ = 0;
    std::string shown_;
    std::vector<Shaken> shaken_;
    double shakeStart_ = 0;
    engine::Color labelColour_, backColour_;  // the line's own colours, reached at the fade's end
    double fadeStart_ = -1;                   // below 0: no fade runs
};

}  // namespace game
