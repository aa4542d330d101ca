// The consent scene's two components: the country drop-down and the comparison of the chosen name
// with the list, exactly as the drop-down shows it.
#include <gtest/gtest.h>

#include <string>

#include "ads/consent.h"
#include "platform/core/builtin.h"
#include "platform/services/country_data.h"
#include "state/flag_manager.h"
#include "tests/support/test_game.h"

using testing_support::TestGame;

namespace {

// GDAD, APPEND and TANK start inactive, so a test can tell from what became active which way the
// choice went. The KUNI label serves twice: it is the drop-down's caption and the text gdprSystem
// is given.
const char* kConsentScene = R"({"objects": [
    {"name": "Flags", "components": [{"type": "FlagManager"}]},
    {"name": "Consent", "components": [{"type": "GdManager"}]},
    {"name": "Fade", "components": [{"type": "FadeManager"}]},
    {"name": "FlagImage", "components": [{"type": "Picture", "picture": "plain_white"}]},
    {"name": "CountryName", "components": [{"type": "Label", "text": ""}]},
    {"name": "CountryList", "components": [{"type": "Dropdown", "caption": "KUNI"}],
     "children": [{"name": "KUNI", "components": [{"type": "Label", "text": ""}]}]},
    {"name": "GDAD", "active": false},
    {"name": "APPEND", "active": false},
    {"name": "TANK", "active": false},
    {"name": "Chooser", "components": [{"type": "Example", "Flag": "FlagImage", "CountryName": "CountryName",
                                        "CountryList": "CountryList"}]},
    {"name": "System", "components": [{"type": "gdprSystem", "KUNI": "KUNI", "TANK": "TANK", "APPEND": "APPEND",
                                       "GDAD": "GDAD"}]}]})";

const std::string& labelText(TestGame& g, const char* name) { return g.object(name).get<engine::Label>()->text(); }

TEST(ConsentList, EveryListedNameIsTheDropDownTextOfItsCountry) {
    engine::useCountryNames(game::kCountryNames);
    for (const auto& listed : game::kListedCountries) {
        auto index = engine::countryIndex(listed.code);
        // Must stop the test when the code is unknown, because the index is dereferenced next.
        ASSERT_TRUE(index) << listed.code;
        EXPECT_EQ(engine::countryAt(*index).name, listed.name) << listed.code;
    }
    // Two countries that have a name in the table but are not on the list, so listed() cannot pass
    // by accepting every country.
    EXPECT_FALSE(game::gdprSystem::listed(engine::countryAt(*engine::countryIndex("CZ")).name));
    EXPECT_FALSE(game::gdprSystem::listed(engine::countryAt(*engine::countryIndex("CH")).name));
}

TEST(ConsentList, NoOtherCountrySharesAListedName) {
    // A second country with a listed name would be taken for a listed one on the consent screen.
    engine::useCountryNames(game::kCountryNames);
    for (const auto& listed : game::kListedCountries) {
        for (std::size_t i = 0; i < engine::countryCount(); ++i) {
            const engine::Country& c = engine::countryAt(i);
            // Told apart by code, so that a listed country is not compared with itself.
            if (c.code != listed.code) {
                EXPECT_NE(c.name, listed.name) << c.code;
            }
        }
    }
    // The leading space belongs to the name. ConsentChoice uses this same text as an unlisted
    // choice.
    EXPECT_EQ(engine::countryAt(*engine::countryIndex("CZ")).name, " Czech Republic");
}

TEST(ConsentScene, TheDropDownHoldsEveryCountryWithItsFlagAndShowsTheFirst) {
    TestGame g({{"main", kConsentScene}});
    g.start();
    g.frame();
    auto* list = g.object("CountryList").get<engine::Dropdown>();
    ASSERT_EQ(list->options().size(), engine::countryCount());
    for (std::size_t i = 0; i < engine::countryCount(); ++i) {
        // Options stand in the order of the country table, so an option's index is also its
        // country's index. The next test relies on this when it chooses by countryIndex("DE").
        EXPECT_EQ(list->options()[i].text, engine::countryAt(i).name);
        EXPECT_EQ(list->options()[i].picture.name, engine::flagPictureName(engine::countryAt(i).code));
    }
    EXPECT_EQ(labelText(g, "KUNI"), " Andorra");
    EXPECT_EQ(labelText(g, "CountryName"), " Andorra, AD");
    EXPECT_EQ(g.object("FlagImage").get<engine::Picture>()->picture().name, "flag_ad");
}

TEST(ConsentScene, ChoosingACountryShowsItsFlagAndNameWithItsCode) {
    TestGame g({{"main", kConsentScene}});
    g.start();
    g.frame();
    auto* list = g.object("CountryList").get<engine::Dropdown>();
    engine::FrameInput input;
    // The choice is made inside a frame, as input, and the labels are read once that frame is
    // over.
    input.action = [&] { list->choose(static_cast<int>(*engine::countryIndex("DE"))); };
    g.frame(input);
    EXPECT_EQ(labelText(g, "KUNI"), " Germany");
    EXPECT_EQ(labelText(g, "CountryName"), " Germany, DE");
    EXPECT_EQ(g.object("FlagImage").get<engine::Picture>()->picture().name, "flag_de");
}

TEST(ConsentScene, AnIndexOutsideTheListChangesNothing) {
    TestGame g({{"main", kConsentScene}});
    g.start();
    g.frame();
    // Valid indexes run from 0 to countryCount() - 1, so these are the nearest wrong values on
    // either side. Andorra, shown since the start, has to remain in both the label and the flag.
    g.call("Example.OnCountriesListChange", -1);
    g.call("Example.OnCountriesListChange", static_cast<double>(engine::countryCount()));
    EXPECT_EQ(labelText(g, "CountryName"), " Andorra, AD");
    EXPECT_EQ(g.object("FlagImage").get<engine::Picture>()->picture().name, "flag_ad");
}

struct ChoiceCase {
    const char* shown;
    bool listed;
};

class ConsentChoice : public ::testing::TestWithParam<ChoiceCase> {};

// The text is written straight into the label, past the drop-down, so names that no option has can
// be tried too. A listed name activates GDAD and stores nothing; any other activates TANK and
// stores gd000.
TEST_P(ConsentChoice, OnlyAnExactNameOfTheListOpensTheConsentPanel) {
    TestGame g({{"main", kConsentScene}});
    g.start();
    g.frame();
    g.object("KUNI").get<engine::Label>()->setText(GetParam().shown);
    g.call("gdprSystem.Selectbutton");
    EXPECT_EQ(g.object("GDAD").activeSelf(), GetParam().listed) << '"' << GetParam().shown << '"';
    EXPECT_EQ(g.object("TANK").activeSelf(), !GetParam().listed);
    // These two flags come out the same whichever way the choice goes, so they do not depend on
    // `listed`.
    EXPECT_TRUE(game::GdManager::Instance()->flags[0]);
    EXPECT_FALSE(game::GdManager::Instance()->flags[1]);
    EXPECT_EQ(g.runtime().prefs().has("gd000"), !GetParam().listed) << "only the unlisted way stores";
}

// The refused spellings of Germany each differ from " Germany" in one respect: no leading space, a
// small letter, a space at the end, a second space in front. A comparison that trimmed or ignored
// case would fail here. Czech Republic and Switzerland are spelt as the drop-down shows them but
// are not on the list.
INSTANTIATE_TEST_SUITE_P(Names, ConsentChoice,
                         ::testing::Values(ChoiceCase{" Germany", true}, ChoiceCase{" Iceland", true},
                                           ChoiceCase{" Luxembourg", true}, ChoiceCase{" Dominican Republic", true},
                                           ChoiceCase{" United Kingdom of Great Britain", true},
                                           ChoiceCase{"Germany", false}, ChoiceCase{" germany", false},
                                           ChoiceCase{" Germany ", false}, ChoiceCase{"  Germany", false},
                                           ChoiceCase{" Czech Republic", false}, ChoiceCase{" Switzerland", false},
                                           ChoiceCase{"", false}));

}  // namespace
