#pragma once
// Country names that the game relies on word for word, whatever the ISO data calls the country.
// The consent screen compares the chosen name against the first 31 exactly (leading space
// included); CZ keeps its long-standing short name rather than the ISO "Czechia".
#include <array>
#include <string_view>

#include "ads/listed_countries.h"

using FixedName = game::ListedCountry;

// The listed countries, then CZ.
constexpr std::array<FixedName, game::kListedCountries.size() + 1> makeFixedNames() {
    std::array<FixedName, game::kListedCountries.size() + 1> names{};
    for (std::size_t i = 0; i < game::kListedCountries.size(); ++i) names[i] = game::kListedCountries[i];
    names.back() = FixedName{"CZ", " Czech Republic"};
    return names;
}

inline constexpr auto kFixedNames = makeFixedNames();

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
