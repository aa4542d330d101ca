/*
 * Plays one rule against a host, which answers the flag tests and carries out the effects, so the
 * same rule can act on the game or only be foreseen.
 */
#include "room/rule.h"

namespace game::rules {

bool holds(const Condition& condition, const RuleHost& host) {
    bool any = false, all = true, none = true;
    for (const Test& t : condition.tests) {
        if (t.is == Is::Unused) continue;
        none = false;
        bool v = host.flag(t.flag) == (t.is == Is::Set);
        any = any || v;
        all = all && v;
    }
    return none || (condition.anyOf ? any : all);
}

void apply(const Effect& effect, RuleHost& host) {
    switch (effect.what) {
        case Do::Nothing: break;
        case Do::Set: host.writeFlag(effect.n, true); break;
        case Do::Clear: host.writeFlag(effect.n, false); break;
        case Do::Sound: host.sound(effect.n); break;
        case Do::View: host.view(effect.n); break;
        case Do::Page: host.page(effect.n); break;
        case Do::HideWaku: host.hideWaku(effect.n); break;
    }
}

void run(const Rule& rule, RuleHost& host) {
    // Comes before the tests, so a flag it writes is already seen by them.
    apply(rule.first, host);
    for (const Branch& branch : rule.branches) {
        if (!holds(branch.when, host)) continue;
        for (const Effect& e : branch.then) {
            if (e.what == Do::Nothing) break;
            apply(e, host);
        }
        // Reached even when the branch has no effects, which is how a guard branch ends a rule
        // without doing anything.
        return;
    }
}

}  // namespace game::rules
