/*
 * Enters the folder's thirteen types in the registry, one bindType call for each, under names
 * spelled like their classes.
 */
#include "platform/core/registry.h"
#include "shell/audio_manager.h"
#include "shell/hint_text.h"
#include "shell/moves_window.h"
#include "shell/widgets.h"

namespace game {

// The types of this folder; each binds its fields and operations beside its class.
void registerShellTypes(engine::Registry& r) {
    // The text names are separate from the template arguments and the compiler does not compare
    // them, so renaming a class leaves its registered name as it was.
    engine::bindType<AudioManager>(r, "AudioManager");
    engine::bindType<BgmManager>(r, "BgmManager");
    engine::bindType<SEmizu>(r, "SEmizu");
    engine::bindType<Se_go>(r, "Se_go");
    engine::bindType<Se_go2>(r, "Se_go2");
    engine::bindType<MovesWindow>(r, "MovesWindow");
    engine::bindType<HintText>(r, "HintText");
    engine::bindType<Daiarogu>(r, "Daiarogu");
    engine::bindType<NowNetwork>(r, "NowNetwork");
    engine::bindType<SysInfo>(r, "SysInfo");
    engine::bindType<TextLocalizer>(r, "TextLocalizer");
    engine::bindType<load_icon>(r, "load_icon");
    engine::bindType<nowload>(r, "nowload");
}

}  // namespace game
