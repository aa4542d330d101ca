/*
 * Looks up countries by index or code and lets a game replace their display names. Codes are
 * searched in the constant cooked table, while entries are read from a copy made at first use,
 * whose order is the same, so an index fits both. Renaming changes only the copy's names.
 */
#include "platform/services/country_data.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {
namespace {

// The cooked table with the names a game gave in place of the ISO ones.
struct NamedTable {
    std::array<Country, kCountryCount> countries;
    std::array<std::string, kCountryCount> given;  // the game's names, which the entries view

    NamedTable() { std::copy(std::begin(detail::cookedCountries), std::end(detail::cookedCountries), countries.begin()); }
};

NamedTable& table() {
    static NamedTable t;
    return t;
}

// One space and then something else: " Peru" passes; "Peru", a lone space and two leading spaces
// do not.
bool wellNamed(std::string_view name) { return name.size() >= 2 && name[0] == ' ' && name[1] != ' '; }

}  // namespace

std::size_t countryCount() { return kCountryCount; }

const Country& countryAt(std::size_t index) {
    if (index >= countryCount()) {
        throw std::out_of_range("country index " + std::to_string(index) + " is past the " +
                                std::to_string(countryCount()) + " countries");
    }
    return table().countries[index];
}

std::optional<std::size_t> countryIndex(std::string_view code) {
    // The cooked table is sorted by code.
    const auto first = std::begin(detail::cookedCountries);
    const auto last = std::end(detail::cookedCountries);
    const auto at = std::lower_bound(
        first, last, code,
        [](const Country& country, std::string_view c) { return country.code < c; });
    // The search stops at the first code not less than the wanted one, which may be a different
    // code. Case matters in the comparison.
    if (at == last || at->code != code) return std::nullopt;
    return static_cast<std::size_t>(at - first);
}

// Everything is checked before anything is stored, so a throw leaves the table as it was.
// Countries not listed keep their present names.
void useCountryNames(std::span<const Country> names) {
    std::array<bool, kCountryCount> named{};
    for (std::size_t i = 0; i < names.size(); ++i) {
        const Country& n = names[i];
        const std::string entry = "country name " + std::to_string(i) + " (\"" + std::string(n.code) + "\")";
        const std::optional<std::size_t> index = countryIndex(n.code);
        if (!index) throw std::invalid_argument(entry + ": no such code");
        if (!wellNamed(n.name))
            throw std::invalid_argument(entry + ": \"" + std::string(n.name) + "\" needs exactly one leading space");
        // The exchange marks the code and returns the earlier mark, so its second appearance
        // throws.
        if (std::exchange(named[*index], true)) throw std::invalid_argument(entry + ": the code is named twice");
    }
    NamedTable& t = table();
    for (const Country& n : names) {
        const std::size_t index = *countryIndex(n.code);
        t.given[index] = std::string(n.name);
        // The view is set after the string is stored, since assigning may move its characters.
        // Owning the text here lets the caller's names go away afterwards.
        t.countries[index].name = t.given[index];
    }
}

std::string flagPictureName(std::string_view code) {
    const std::optional<std::size_t> index = countryIndex(code);
    if (!index) return {};
    std::string name = "flag_";
    // Shifts capital letters to small ones, so the code "JP" gives "flag_jp". An unknown code has
    // already returned an empty name.
    for (const char c : countryAt(*index).code) name += static_cast<char>(c - 'A' + 'a');
    return name;
}

}  // namespace engine
