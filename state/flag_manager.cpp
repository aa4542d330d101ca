#include "state/flag_manager.h"
#include "platform/core/registry.h"

namespace game {
namespace {

// The first copy stays for the whole run; a copy that a later scene brings removes its whole object.
template <class T>
void keepFirstCopy(T& self) {
    if (T::Instance() == &self) {
        self.world().keepAcrossScenes(self.object());
    } else {
        self.world().destroy(self.object());
    }
}

}  // namespace

void FlagManager::created() { keepFirstCopy(*this); }

void FlagManager::ResetFlags() { flags = {}; }

void GdManager::created() { keepFirstCopy(*this); }

void GdManager::ResetFlags() { flags = {}; }

bool flagSet(int number) {
    FlagManager* m = FlagManager::Instance();
    return m && m->flags.at(static_cast<std::size_t>(number));
}

void setFlag(int number, bool value) {
    if (FlagManager* m = FlagManager::Instance()) m->flags.at(static_cast<std::size_t>(number)) = value;
}

void FlagManager::bind(engine::TypeBuilder<FlagManager>& t) {
    t.op("ResetFlags", &FlagManager::ResetFlags);
}

void GdManager::bind(engine::TypeBuilder<GdManager>& t) {
    t.op("ResetFlags", &GdManager::ResetFlags);
}

}  // namespace game
