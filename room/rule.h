#pragma once
// The room's rules as data. A rule is one public operation of the room script: an optional effect
// run before any test, then branches tested in order; the first branch whose condition holds runs
// its effects in order, and no other branch runs. A branch without a condition is the "otherwise"
// (or "always") branch and ends the rule's list.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "inventory/item_pages.h"
#include "scenes/views.h"
#include "shell/audio_manager.h"
#include "state/flag_manager.h"

namespace game::rules {

enum class Is : std::uint8_t { Unused, Set, Clear };

// One flag test: flag F set (`on`) or clear (`off`).
struct Test {
    Is is = Is::Unused;
    int flag = 0;
};
constexpr Test on(int flag) { return {Is::Set, flag}; }
constexpr Test off(int flag) { return {Is::Clear, flag}; }

inline constexpr std::size_t kMaxTests = 3;

// A conjunction of flag tests, or with `anyOf` a disjunction. No tests: always holds.
struct Condition {
    std::array<Test, kMaxTests> tests{};
    bool anyOf = false;
};
template <class... T>
constexpr Condition all(T... tests) {
    static_assert(sizeof...(T) >= 1 && sizeof...(T) <= kMaxTests);
    return Condition{{tests...}, false};
}
template <class... T>
constexpr Condition any(T... tests) {
    static_assert(sizeof...(T) >= 2 && sizeof...(T) <= kMaxTests);
    return Condition{{tests...}, true};
}

enum class Do : std::uint8_t { Nothing, Set, Clear, Sound, View, Page, HideWaku };

struct Effect {
    Do what = Do::Nothing;
    int n = 0;
};
constexpr Effect set(int flag) { return {Do::Set, flag}; }
constexpr Effect clear(int flag) { return {Do::Clear, flag}; }
constexpr Effect sound(int effect) { return {Do::Sound, effect}; }
constexpr Effect view(int view) { return {Do::View, view}; }
constexpr Effect page(int k) { return {Do::Page, k}; }
constexpr Effect hideWaku(int item) { return {Do::HideWaku, item}; }

inline constexpr std::size_t kMaxEffects = 8;
inline constexpr std::size_t kMaxBranches = 5;

struct Branch {
    Condition when{};
    std::array<Effect, kMaxEffects> then{};  // in order, up to the first Nothing
};

struct Rule {
    std::string_view op;
    Effect first{};  // played before any test
    std::array<Branch, kMaxBranches> branches{};
};

// What the rules act on: the flag store, the sound effects, the room and item panels, the frames.
class RuleHost {
public:
    virtual ~RuleHost() = default;
    virtual bool flag(int number) const = 0;
    virtual void writeFlag(int number, bool value) = 0;
    virtual void sound(int effect) = 0;
    virtual void view(int view) = 0;
    virtual void page(int k) = 0;
    virtual void hideWaku(int item) = 0;
};

bool holds(const Condition& condition, const RuleHost& host);
void apply(const Effect& effect, RuleHost& host);
void run(const Rule& rule, RuleHost& host);

// ---- Checks of the tables, at compile time ----

constexpr bool isOtherwise(const Condition& c) {
    for (const Test& t : c.tests)
        if (t.is != Is::Unused) return false;
    return true;
}

constexpr bool isEmpty(const Branch& b) { return isOtherwise(b.when) && b.then[0].what == Do::Nothing; }

// The branches a rule lists: up to and including its first branch without a condition.
constexpr std::size_t branchCount(const Rule& r) {
    for (std::size_t i = 0; i < r.branches.size(); ++i)
        if (isOtherwise(r.branches[i].when)) return i + 1;
    return 0;
}

constexpr bool validEffect(const Effect& e) {
    switch (e.what) {
        case Do::Nothing: return e.n == 0;
        case Do::Set:
        case Do::Clear: return e.n >= 0 && e.n < static_cast<int>(FlagManager::kCount);
        case Do::Sound: return e.n >= 0 && e.n <= kHighestGameSound;
        case Do::View: return e.n >= 1 && e.n <= kViewCount;
        case Do::Page: return e.n >= 0 && e.n < kPageCount;
        case Do::HideWaku: return e.n >= 1 && e.n <= 10;
    }
    return false;
}

constexpr bool validCondition(const Condition& c) {
    bool ended = false;
    for (const Test& t : c.tests) {
        if (t.is == Is::Unused) {
            ended = true;
            continue;
        }
        if (ended || t.flag < 0 || t.flag >= static_cast<int>(FlagManager::kCount)) return false;
    }
    return true;
}

// Every rule ends with an otherwise branch, nothing follows it, effects are packed at the front of
// their list and every number lies in its range.
constexpr bool validRule(const Rule& r) {
    std::size_t count = branchCount(r);
    if (r.op.empty() || count == 0 || !validEffect(r.first)) return false;
    for (std::size_t i = 0; i < r.branches.size(); ++i) {
        const Branch& b = r.branches[i];
        if (i >= count) {
            if (!isEmpty(b)) return false;
            continue;
        }
        if (!validCondition(b.when)) return false;
        bool ended = false;
        for (const Effect& e : b.then) {
            if (!validEffect(e) || (ended && e.what != Do::Nothing)) return false;
            ended = ended || e.what == Do::Nothing;
        }
    }
    return true;
}

template <std::size_t N>
constexpr bool validTable(const std::array<Rule, N>& table) {
    for (std::size_t i = 0; i < N; ++i) {
        if (!validRule(table[i])) return false;
        for (std::size_t j = 0; j < i; ++j)
            if (table[j].op == table[i].op) return false;
    }
    return true;
}

}  // namespace game::rules
