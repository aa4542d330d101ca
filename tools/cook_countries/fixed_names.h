#pragma once
// Country names that the game relies on word for word, whatever the ISO data calls the country.
// The consent screen compares the chosen name against the first 31 exactly (leading space
// included); CZ keeps its long-standing short name rather than the ISO "Czechia".
#include <array>
#include <string_view>

struct FixedName {
    std::string_view code;
    std::string_view name;  // as shown, with its one leading space
};

inline constexpr std::array<FixedName, 32> kFixedNames{{
    {"IS", " Iceland"},     {"IE", " Ireland"},        {"GB", " United Kingdom of Great Britain"},
    {"IT", " Italy"},       {"EE", " Estonia"},        {"AT", " Austria"},
    {"NL", " Netherlands"}, {"CY", " Cyprus"},         {"GR", " Greece"},
    {"HR", " Croatia"},     {"SE", " Sweden"},         {"ES", " Spain"},
    {"SK", " Slovakia"},    {"SI", " Slovenia"},       {"DO", " Dominican Republic"},
    {"DK", " Denmark"},     {"DE", " Germany"},        {"NO", " Norway"},
    {"HU", " Hungary"},     {"FI", " Finland"},        {"FR", " France"},
    {"BG", " Bulgaria"},    {"BE", " Belgium"},        {"PL", " Poland"},
    {"PT", " Portugal"},    {"MT", " Malta"},          {"LV", " Latvia"},
    {"LT", " Lithuania"},   {"LI", " Liechtenstein"},  {"RO", " Romania"},
    {"LU", " Luxembourg"},  {"CZ", " Czech Republic"},
}};

constexpr bool fixedNamesWellFormed() {
    for (std::size_t i = 0; i < kFixedNames.size(); ++i) {
        const FixedName& fixed = kFixedNames[i];
        if (fixed.code.size() != 2 || fixed.code[0] < 'A' || fixed.code[0] > 'Z' ||
            fixed.code[1] < 'A' || fixed.code[1] > 'Z') {
            return false;
        }
        if (fixed.name.size() < 2 || fixed.name[0] != ' ' || fixed.name[1] == ' ') return false;
        for (std::size_t j = 0; j < i; ++j) {
            if (kFixedNames[j].code == fixed.code) return false;
        }
    }
    return true;
}
static_assert(fixedNamesWellFormed(),
              "every fixed name needs a two-capital code of its own and exactly one leading space");
