#pragma once
// A small room for unit tests: the flag, fade and sound services, the room and item panels and the
// ten selection frames, plus the objects a test adds (JSON text of scene objects).
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/core/scene_object.h"
#include "state/flag_manager.h"
#include "tests/support/test_game.h"

namespace room_test {

inline std::string soundClips() {
    std::string clips;
    for (int n = 0; n <= 32; ++n) clips += std::string(n ? ", " : "") + "\"se" + (n < 10 ? "0" : "") + std::to_string(n) + "\"";
    return clips;
}

inline std::string roomScene(std::initializer_list<std::string> objects) {
    std::string s = R"({"objects": [
      {"name": "FlagService", "components": [{"type": "FlagManager"}]},
      {"name": "FadeService", "components": [{"type": "FadeManager"}]},
      {"name": "SoundService", "components": [{"type": "SoundPlayer", "loop": false},
        {"type": "AudioManager", "effectPlayer": "SoundService", "clip": [)" +
                    soundClips() + R"(]}]},
      {"name": "PanelRooms"},
      {"name": "PanelItems", "pos": [-2500, 0]})";
    for (int n = 1; n <= 10; ++n) s += R"(, {"name": "Waku)" + std::to_string(n) + R"(", "active": false})";
    for (const std::string& o : objects) s += ", " + o;
    return s + "]}";
}

// The scene's Moves with its panels and frames.
inline std::string movesObject() {
    std::string s = R"({"name": "RoomScript", "components": [{"type": "Moves", "PanelRooms": "PanelRooms",
                        "PanelItems": "PanelItems")";
    for (int n = 1; n <= 10; ++n) s += ", \"Waku" + std::to_string(n) + "\": \"Waku" + std::to_string(n) + "\"";
    return s + "}]}";
}

inline void setFlags(const std::vector<int>& numbers) {
    for (int n : numbers) game::setFlag(n);
}

inline std::vector<int> setFlagNumbers() {
    std::vector<int> set;
    const auto& flags = game::FlagManager::Instance()->flags;
    for (std::size_t i = 0; i < flags.size(); ++i)
        if (flags[i]) set.push_back(static_cast<int>(i));
    return set;
}

inline float panelX(testing_support::TestGame& g, const std::string& panel) {
    return g.object(panel).localPosition().x;
}

}  // namespace room_test
