#pragma once
// How the checker holds one state of the room: the flags the rules touch as bits, and beside them
// the view, the open page, the running sequences, the clues seen, the locks opened in this visit
// and the objects hidden for good. And how it names an action a player takes in a state.
#include <cstdint>
#include <limits>

#include "tools/roomcheck/room_model.h"

namespace roomcheck {

struct Bits {
    std::uint64_t a = 0, b = 0;
    bool get(int i) const { return i < 64 ? (a >> i) & 1 : (b >> (i - 64)) & 1; }
    void put(int i, bool v) {
        std::uint64_t& w = i < 64 ? a : b;
        std::uint64_t m = std::uint64_t{1} << (i & 63);
        w = v ? (w | m) : (w & ~m);
    }
    Bits operator&(const Bits& o) const { return {a & o.a, b & o.b}; }
    Bits operator|(const Bits& o) const { return {a | o.a, b | o.b}; }
    Bits operator~() const { return {~a, ~b}; }
    bool operator==(const Bits&) const = default;
    bool any() const { return a | b; }
};

struct State {
    Bits f;
    std::uint64_t x = 0;  // the view, the page and the marks below, by the bit offsets that follow
    bool operator==(const State&) const = default;
};

inline constexpr int kViewBits = 0, kPageBits = 7, kSeqBits = 14, kClueBits = 18, kSolvedBits = 26, kLatchBits = 34;
inline constexpr int kMaxSequences = 4, kMaxLocks = 8, kMaxLatches = 64 - kLatchBits;
inline constexpr std::uint64_t kPageClosedCode = 127;

inline int viewOf(const State& s) { return static_cast<int>((s.x >> kViewBits) & 127); }
inline int pageOf(const State& s) {
    auto p = (s.x >> kPageBits) & 127;
    return p == kPageClosedCode ? kClosed : static_cast<int>(p);
}
inline void setView(State& s, int v) {
    s.x = (s.x & ~(std::uint64_t{127} << kViewBits)) | (static_cast<std::uint64_t>(v) << kViewBits);
}
inline void setPage(State& s, int p) {
    std::uint64_t code = p == kClosed ? kPageClosedCode : static_cast<std::uint64_t>(p);
    s.x = (s.x & ~(std::uint64_t{127} << kPageBits)) | (code << kPageBits);
}
inline bool bit(const State& s, int i) { return (s.x >> i) & 1; }
inline void setBit(State& s, int i, bool v) {
    std::uint64_t m = std::uint64_t{1} << i;
    s.x = v ? (s.x | m) : (s.x & ~m);
}

inline constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
// An action: the control and the item selected for it (0: none); waits and continues are marked.
inline constexpr std::uint32_t kWaitAction = 0x80000000u, kContinueAction = 0x40000000u, kWrongCode = 0x20000000u;
inline constexpr std::uint32_t kControlBits = 0x1FFFFFFFu;

inline std::uint32_t encode(int control, int item) {
    return static_cast<std::uint32_t>(control) << 5 | static_cast<std::uint32_t>(item);
}
inline int controlOf(std::uint32_t action) { return static_cast<int>((action & kControlBits) >> 5); }
inline int itemOf(std::uint32_t action) { return static_cast<int>(action & 31); }

}  // namespace roomcheck
