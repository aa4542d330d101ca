/*
 * Copies the flag arrays of the two managers to and from the preference store, one integer per
 * flag. The public functions pick the manager and prefix, and the two templates loop over whatever
 * size its array has. Without a manager, nothing is written or read.
 */
#include "state/save_data.h"

#include <cstdio>

#include "platform/core/world.h"
#include "platform/services/pref_store.h"
#include "state/flag_manager.h"

namespace game {
namespace {

std::string key(const char* prefix, int n) {
    // Flag 7 gives "flag007"; a three-digit number needs 8 bytes with the closing zero, well
    // within 16.
    char buf[16];
    std::snprintf(buf, sizeof buf, "%s%03d", prefix, n);
    return buf;
}

template <class Flags>
void write(const Flags& flags, const char* prefix) {
    engine::PrefStore& prefs = engine::World::current().prefs();
    // Sets values only; committing the store is left to the caller.
    for (std::size_t i = 0; i < flags.size(); ++i) prefs.setInt(key(prefix, static_cast<int>(i)), flags[i] ? 1 : 0);
}

template <class Flags>
void read(Flags& flags, const char* prefix) {
    engine::PrefStore& prefs = engine::World::current().prefs();
    for (std::size_t i = 0; i < flags.size(); ++i) flags[i] = prefs.getInt(key(prefix, static_cast<int>(i))) != 0;
}

}  // namespace

std::string progressKey(int flag) { return key("flag", flag); }
std::string consentKey(int flag) { return key("gd", flag); }

void writeProgressRecord() {
    if (FlagManager* m = FlagManager::Instance()) write(m->flags, "flag");
}

void readProgressRecord() {
    if (FlagManager* m = FlagManager::Instance()) read(m->flags, "flag");
}

void writeConsentRecord() {
    if (GdManager* m = GdManager::Instance()) write(m->flags, "gd");
}

void readConsentRecord() {
    if (GdManager* m = GdManager::Instance()) read(m->flags, "gd");
}

}  // namespace game
