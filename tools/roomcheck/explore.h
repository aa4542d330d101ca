#pragma once
// Every state a player can reach by taps from a new game, and from a continue of a saved game, and
// the faults found in them.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/roomcheck/room_model.h"

namespace roomcheck {

struct ExploreOptions {
    std::uint64_t stateBound = 30'000'000;
};

struct Fault {
    // "soft-lock", "dead-end view", "false page", "dead control", "unreachable ending",
    // "soft-lock after a continue", "silent tap", "solved lock shown unsolved"
    std::string kind;
    std::string message;
    std::vector<std::string> details;  // lines that say more: the state where it shows
    std::vector<std::string> path;     // the taps from a new game to where it shows
    int taps = 0;
};

struct EndingPath {
    std::string op;
    bool reached = false;
    int taps = 0;
    std::vector<std::string> path;
};

struct ExploreResult {
    std::uint64_t states = 0, transitions = 0;
    bool cut = false;  // the bound stopped the search before every state was seen
    double seconds = 0;
    std::vector<EndingPath> endings;
    std::vector<Fault> faults;
};

ExploreResult explore(const RoomModel& model, const ExploreOptions& options);

}  // namespace roomcheck
