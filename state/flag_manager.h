#pragma once
#include <array>

#include "state/scene_singleton.h"

namespace game {

// The 256 progress flags, shared by the whole game; flag N is element N.
class FlagManager : public SceneSingleton<FlagManager> {
public:
    static void bind(engine::TypeBuilder<FlagManager>& t);
    static constexpr std::size_t kCount = 256;
    void created() override;
    void ResetFlags();

    std::array<bool, kCount> flags{};
};

// The 2 consent flags: 0 a country has been confirmed, 1 a player from a listed country agreed.
class GdManager : public SceneSingleton<GdManager> {
public:
    static void bind(engine::TypeBuilder<GdManager>& t);
    static constexpr std::size_t kCount = 2;
    void created() override;
    void ResetFlags();

    std::array<bool, kCount> flags{};
};

// Reads and writes of one progress flag through the service, for the rules' many small tests.
bool flagSet(int number);
void setFlag(int number, bool value = true);
inline void clearFlag(int number) { setFlag(number, false); }

}  // namespace game
