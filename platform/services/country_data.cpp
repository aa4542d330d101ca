#include "platform/services/country_data.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace engine {

std::size_t countryCount() { return std::size(detail::cookedCountries); }

const Country& countryAt(std::size_t index) {
    if (index >= countryCount()) {
        throw std::out_of_range("country index " + std::to_string(index) + " is past the " +
                                std::to_string(countryCount()) + " countries");
    }
    return detail::cookedCountries[index];
}

std::optional<std::size_t> countryIndex(std::string_view code) {
    // The cooked table is sorted by code.
    const auto first = std::begin(detail::cookedCountries);
    const auto last = std::end(detail::cookedCountries);
    const auto at = std::lower_bound(
        first, last, code,
        [](const Country& country, std::string_view c) { return country.code < c; });
    if (at == last || at->code != code) return std::nullopt;
    return static_cast<std::size_t>(at - first);
}

std::string flagPictureName(std::string_view code) {
    const std::optional<std::size_t> index = countryIndex(code);
    if (!index) return {};
    std::string name = "flag_";
    for (const char c : countryAt(*index).code) name += static_cast<char>(c - 'A' + 'a');
    return name;
}

}  // namespace engine
