#pragma once
// The country data of the consent screen: the 249 ISO 3166-1 alpha-2 codes in code order, an
// English name for each with one leading space, and a flag picture for each. The table is cooked
// from the ISO data at build time; a country's index is its position in code order. A game may give
// some countries names of its own (useCountryNames).
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

struct Country {
    std::string_view code;  // "DE"
    std::string_view name;  // " Germany", with its leading space
};

// The officially assigned alpha-2 codes; the build refuses ISO data with any other count.
inline constexpr std::size_t kCountryCount = 249;

std::size_t countryCount();

// Throws std::out_of_range for an index at or past countryCount().
const Country& countryAt(std::size_t index);

// Exact, case-sensitive code ("DE"); nothing for any other text.
std::optional<std::size_t> countryIndex(std::string_view code);

// Names of the game's own in place of the ISO names, from then on what countryAt gives: each entry
// a code of the table and its name with exactly one leading space. A list with a code not in the
// table, a code given twice or a name of any other shape is refused whole (std::invalid_argument,
// naming the entry) and changes nothing. The names are copied. Handed over as the game starts, before
// anything reads the table.
void useCountryNames(std::span<const Country> names);

// The asset name of the code's flag picture ("flag_de"); empty for a code that is not in the table.
std::string flagPictureName(std::string_view code);

namespace detail {
// Defined by the cooked source, which also checks that it wrote exactly kCountryCount entries.
extern const Country cookedCountries[kCountryCount];
}  // namespace detail

}  // namespace engine
