#pragma once
// The countries whose players are asked for consent, in the order their names are compared. Each
// name is the drop-down's text for that country, leading space included. The game hands these names
// to the engine's country data as it starts, so that they stand exactly so in it.
#include <array>
#include <string_view>

#include "platform/services/country_data.h"

namespace game {

using ListedCountry = engine::Country;

inline constexpr std::array<ListedCountry, 31> kListedCountries{{
        {"IS", " Iceland"},      {"IE", " Ireland"},   {"GB", " United Kingdom of Great Britain"},
        {"IT", " Italy"},        {"EE", " Estonia"},   {"AT", " Austria"},
        {"NL", " Netherlands"},  {"CY", " Cyprus"},    {"GR", " Greece"},
        {"HR", " Croatia"},      {"SE", " Sweden"},    {"ES", " Spain"},
        {"SK", " Slovakia"},     {"SI", " Slovenia"},  {"DO", " Dominican Republic"},
        {"DK", " Denmark"},      {"DE", " Germany"},   {"NO", " Norway"},
        {"HU", " Hungary"},      {"FI", " Finland"},   {"FR", " France"},
        {"BG", " Bulgaria"},     {"BE", " Belgium"},   {"PL", " Poland"},
        {"PT", " Portugal"},     {"MT", " Malta"},     {"LV", " Latvia"},
        {"LT", " Lithuania"},    {"LI", " Liechtenstein"}, {"RO", " Romania"},
        {"LU", " Luxembourg"},
    }};

// Every name the game gives a country in place of the ISO name: the listed ones, and CZ under its
// long-standing short name rather than the ISO "Czechia".
inline constexpr auto kCountryNames = [] {
    std::array<engine::Country, kListedCountries.size() + 1> names{};
    for (std::size_t i = 0; i < kListedCountries.size(); ++i) names[i] = kListedCountries[i];
    names.back() = engine::Country{"CZ", " Czech Republic"};
    return names;
}();

}  // namespace game
