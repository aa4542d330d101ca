#pragma once
// The two records the game keeps in the preference store: progress ("flag000".."flag255") and
// consent ("gd000", "gd001"), one integer per flag, 1 or 0.
#include <string>

namespace game {

std::string progressKey(int flag);  // "flag" and three digits
std::string consentKey(int flag);   // "gd" and three digits

// Writes all 256 flags of FlagManager, in ascending order.
void writeProgressRecord();
// Reads all 256 flags back; an absent key or 0 reads false, anything else true.
void readProgressRecord();
void writeConsentRecord();
void readConsentRecord();

}  // namespace game
