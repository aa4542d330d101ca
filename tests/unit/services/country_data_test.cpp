#include "platform/services/country_data.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

using engine::countryAt;
using engine::countryCount;
using engine::countryIndex;
using engine::flagPictureName;

struct Listed {
    std::string_view code;
    std::string_view name;
};

// The consent screen compares the chosen name with these texts exactly.
constexpr std::array<Listed, 31> kConsentList{{
    {"IS", " Iceland"},     {"IE", " Ireland"},       {"GB", " United Kingdom of Great Britain"},
    {"IT", " Italy"},       {"EE", " Estonia"},       {"AT", " Austria"},
    {"NL", " Netherlands"}, {"CY", " Cyprus"},        {"GR", " Greece"},
    {"HR", " Croatia"},     {"SE", " Sweden"},        {"ES", " Spain"},
    {"SK", " Slovakia"},    {"SI", " Slovenia"},      {"DO", " Dominican Republic"},
    {"DK", " Denmark"},     {"DE", " Germany"},       {"NO", " Norway"},
    {"HU", " Hungary"},     {"FI", " Finland"},       {"FR", " France"},
    {"BG", " Bulgaria"},    {"BE", " Belgium"},       {"PL", " Poland"},
    {"PT", " Portugal"},    {"MT", " Malta"},         {"LV", " Latvia"},
    {"LT", " Lithuania"},   {"LI", " Liechtenstein"}, {"RO", " Romania"},
    {"LU", " Luxembourg"},
}};

std::string lower(std::string_view code) {
    std::string out(code);
    for (char& c : out) c = static_cast<char>(c - 'A' + 'a');
    return out;
}

TEST(CountryData, HoldsAllCodesInCodeOrderFromAndorraToZimbabwe) {
    ASSERT_EQ(countryCount(), 249u);
    EXPECT_EQ(countryAt(0).code, "AD");
    EXPECT_EQ(countryAt(0).name, " Andorra");
    EXPECT_EQ(countryAt(248).code, "ZW");
    EXPECT_EQ(countryAt(248).name, " Zimbabwe");
    for (std::size_t i = 0; i < countryCount(); ++i) {
        const std::string_view code = countryAt(i).code;
        ASSERT_EQ(code.size(), 2u) << "index " << i;
        EXPECT_TRUE(code[0] >= 'A' && code[0] <= 'Z' && code[1] >= 'A' && code[1] <= 'Z') << code;
        if (i > 0) {
            EXPECT_LT(countryAt(i - 1).code, code) << "index " << i;
        }
    }
}

TEST(CountryData, ListedCountriesCarryExactlyTheListedNames) {
    for (const Listed& listed : kConsentList) {
        const auto index = countryIndex(listed.code);
        ASSERT_TRUE(index.has_value()) << listed.code;
        EXPECT_EQ(countryAt(*index).name, listed.name) << listed.code;
    }
}

TEST(CountryData, NoOtherCountrySharesAListedName) {
    // A second country with a listed name would be taken for a listed one on the consent screen.
    for (const Listed& listed : kConsentList) {
        for (std::size_t i = 0; i < countryCount(); ++i) {
            if (countryAt(i).code != listed.code) {
                EXPECT_NE(countryAt(i).name, listed.name) << countryAt(i).code;
            }
        }
    }
}

TEST(CountryData, NamesOutsideTheList) {
    const struct {
        std::string_view code;
        std::string_view name;
    } cases[] = {
        {"CZ", " Czech Republic"},
        {"DE", " Germany"},
        {"JP", " Japan"},
        {"CI", " C\u00f4te d'Ivoire"},
    };
    for (const auto& c : cases) {
        const auto index = countryIndex(c.code);
        ASSERT_TRUE(index.has_value()) << c.code;
        EXPECT_EQ(countryAt(*index).name, c.name) << c.code;
    }
}

TEST(CountryData, EveryNameStartsWithExactlyOneSpace) {
    for (std::size_t i = 0; i < countryCount(); ++i) {
        const std::string_view name = countryAt(i).name;
        ASSERT_GE(name.size(), 2u) << countryAt(i).code;
        EXPECT_EQ(name[0], ' ') << countryAt(i).code;
        EXPECT_NE(name[1], ' ') << countryAt(i).code;
    }
}

TEST(CountryData, IndexAndCodeRoundTrip) {
    for (std::size_t i = 0; i < countryCount(); ++i) {
        const std::string_view code = countryAt(i).code;
        EXPECT_EQ(countryIndex(code), i) << code;
        EXPECT_EQ(flagPictureName(code), "flag_" + lower(code));
    }
    EXPECT_EQ(flagPictureName("DE"), "flag_de");
}

TEST(CountryData, UnknownCodesFindNothing) {
    for (const std::string_view code :
         {"", "D", "de", "De", "DEU", " DE", "XX", "ZZ", "AA", "../DE"}) {
        EXPECT_EQ(countryIndex(code), std::nullopt) << '"' << code << '"';
        EXPECT_EQ(flagPictureName(code), "") << '"' << code << '"';
    }
}

TEST(CountryData, IndexPastTheEndIsRefused) {
    EXPECT_THROW(countryAt(countryCount()), std::out_of_range);
    EXPECT_THROW(countryAt(static_cast<std::size_t>(-1)), std::out_of_range);
}

TEST(CountryData, CookedPicturesHoldAPngFlagForEveryCode) {
    const std::filesystem::path pictures = std::filesystem::path(ESCAPE_ASSET_DIR) / "pictures";
    constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (std::size_t i = 0; i < countryCount(); ++i) {
        const std::filesystem::path file = pictures / (flagPictureName(countryAt(i).code) + ".png");
        std::ifstream in(file, std::ios::binary);
        std::array<char, 8> head{};
        ASSERT_TRUE(in.read(head.data(), head.size())) << "cannot read " << file;
        for (std::size_t b = 0; b < head.size(); ++b) {
            EXPECT_EQ(static_cast<unsigned char>(head[b]), kSignature[b]) << file << " byte " << b;
        }
    }
}

}  // namespace
