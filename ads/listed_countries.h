#pragma once
// The countries whose players are asked for consent, in the order their names are compared. Each
// name is the drop-down's text for that country, leading space included. The country data is cooked
// so that these names stand exactly so in it.
#include <array>
#include <string_view>

namespace game {

struct ListedCountry {
    std::string_view code;
    std::string_view name;
};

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

}  // namespace game
