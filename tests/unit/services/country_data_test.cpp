/*
 * Checks the country table through its lookups by index and by code, the names a game may put in
 * place of the built-in ones, and the flag pictures that belong to the codes. countryIndex leads
 * from a code to the position countryAt takes, and flagPictureName turns a known code into the
 * base name of a PNG file. The names are state shared by the whole program, so the test that
 * replaces them has to put them back before it ends. The last test reads the pictures from the
 * asset folder, which must have been prepared beforehand.
 */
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

// Takes codes of the letters A to Z only, since each character is simply shifted: 'D' - 'A' + 'a'
// gives 'd'. Other characters would come out as something else.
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
            // Strictly less, so a code listed twice fails as well as one out of order.
            EXPECT_LT(countryAt(i - 1).code, code) << "index " << i;
        }
    }
}

// The last case holds a letter outside ASCII, so the names must keep their encoding through the
// table.
TEST(CountryData, NamesAreTheIsoNamesWithOneLeadingSpace) {
    const struct {
        std::string_view code;
        std::string_view name;
    } cases[] = {
        {"CZ", " Czechia"},
        {"DE", " Germany"},
        {"GB", " United Kingdom"},
        {"CI", " C\u00f4te d'Ivoire"},
    };
    for (const auto& c : cases) {
        const auto index = countryIndex(c.code);
        ASSERT_TRUE(index.has_value()) << c.code;
        EXPECT_EQ(countryAt(*index).name, c.name) << c.code;
    }
}

// The names a game gives stand in the table until others are given; the ISO names are put back at
// the end, so that the other tests of this program see the cooked table.
TEST(CountryData, AGameGivesNamesOfItsOwn) {
    // Kept to put the table back at the end. The views are read again only after the names have
    // been replaced, so their text has to outlive the change.
    const std::string_view isoCz = countryAt(*countryIndex("CZ")).name;
    const std::string_view isoGb = countryAt(*countryIndex("GB")).name;
    std::string gb = " Great Britain";
    const engine::Country given[] = {{"CZ", " Czech Republic"}, {"GB", gb}};
    engine::useCountryNames(given);
    // Changing the string after the call shows whether the table still refers to the caller's
    // memory.
    gb = "changed after";
    EXPECT_EQ(countryAt(*countryIndex("CZ")).name, " Czech Republic");
    EXPECT_EQ(countryAt(*countryIndex("GB")).name, " Great Britain") << "the names are copied";
    EXPECT_EQ(countryAt(*countryIndex("DE")).name, " Germany");

    const struct {
        engine::Country entry;
        const char* message;
    } refused[] = {
        {{"XX", " Nowhere"}, "country name 1 (\"XX\"): no such code"},
        {{"de", " Germany"}, "country name 1 (\"de\"): no such code"},
        {{"DE", "Germany"}, "needs exactly one leading space"},
        {{"DE", "  Germany"}, "needs exactly one leading space"},
        {{"DE", " "}, "needs exactly one leading space"},
        {{"CZ", " Czech Lands"}, "country name 1 (\"CZ\"): the code is named twice"},
    };
    // The bad entry always stands second, after a valid one, and the messages count from 0, hence
    // "country name 1". The valid first entry proves that a list is checked as a whole before it
    // is applied: CZ must not become Czechoslovakia. In the last case the refused entry repeats
    // that CZ.
    for (const auto& r : refused) {
        const engine::Country list[] = {{"CZ", " Czechoslovakia"}, r.entry};
        try {
            engine::useCountryNames(list);
            ADD_FAILURE() << "accepted " << r.entry.code;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(r.message), std::string::npos) << e.what();
        }
        EXPECT_EQ(countryAt(*countryIndex("CZ")).name, " Czech Republic") << "a refused list changes nothing";
    }

    const std::string cz(isoCz), gbIso(isoGb);
    const engine::Country iso[] = {{"CZ", cz}, {"GB", gbIso}};
    engine::useCountryNames(iso);
    EXPECT_EQ(countryAt(*countryIndex("CZ")).name, " Czechia");
}

TEST(CountryData, EveryNameStartsWithExactlyOneSpace) {
    for (std::size_t i = 0; i < countryCount(); ++i) {
        const std::string_view name = countryAt(i).name;
        ASSERT_GE(name.size(), 2u) << countryAt(i).code;
        EXPECT_EQ(name[0], ' ') << countryAt(i).code;
        EXPECT_NE(name[1], ' ') << countryAt(i).code;
    }
}

// Ties the three lookups together: the index found for a code must be the position it was read
// from, and the picture name is the code in lower case after "flag_".
TEST(CountryData, IndexAndCodeRoundTrip) {
    for (std::size_t i = 0; i < countryCount(); ++i) {
        const std::string_view code = countryAt(i).code;
        EXPECT_EQ(countryIndex(code), i) << code;
        EXPECT_EQ(flagPictureName(code), "flag_" + lower(code));
    }
    EXPECT_EQ(flagPictureName("DE"), "flag_de");
}

TEST(CountryData, UnknownCodesFindNothing) {
    // Wrong length, lower or mixed case, padding, well-formed codes that are not in the table, and
    // a path. All give an empty picture name, so no file name is ever built from text that is not
    // a known code.
    for (const std::string_view code :
         {"", "D", "de", "De", "DEU", " DE", "XX", "ZZ", "AA", "../DE"}) {
        EXPECT_EQ(countryIndex(code), std::nullopt) << '"' << code << '"';
        EXPECT_EQ(flagPictureName(code), "") << '"' << code << '"';
    }
}

TEST(CountryData, IndexPastTheEndIsRefused) {
    EXPECT_THROW(countryAt(countryCount()), std::out_of_range);
    // -1 becomes the largest std::size_t, which a check that added 1 to the index would wrap round
    // to 0 and let through.
    EXPECT_THROW(countryAt(static_cast<std::size_t>(-1)), std::out_of_range);
}

TEST(CountryData, CookedPicturesHoldAPngFlagForEveryCode) {
    const std::filesystem::path pictures = std::filesystem::path(ESCAPE_ASSET_DIR) / "pictures";
    constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (std::size_t i = 0; i < countryCount(); ++i) {
        const std::filesystem::path file = pictures / (flagPictureName(countryAt(i).code) + ".png");
        std::ifstream in(file, std::ios::binary);
        std::array<char, 8> head{};
        // Fails for a missing file and also for one shorter than the eight signature bytes.
        ASSERT_TRUE(in.read(head.data(), head.size())) << "cannot read " << file;
        for (std::size_t b = 0; b < head.size(); ++b) {
            // The cast matters where char is signed: 0x89 would then read as a negative number and
            // never equal the expected byte.
            EXPECT_EQ(static_cast<unsigned char>(head[b]), kSignature[b]) << file << " byte " << b;
        }
    }
}

}  // namespace
