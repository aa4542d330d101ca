/*
 * Runs the consent scene: Example fills the country drop-down and shows the choice, and gdprSystem
 * acts on the buttons. Selectbutton compares the chosen name with the listed countries. An
 * unlisted player is saved and sent to the title at once, while a listed one gets the question,
 * where only YesButton saves and leaves. The answers live in GdManager's flags: 0 for a confirmed
 * country, 1 for consent.
 */
#include "ads/consent.h"

#include <string>
#include <vector>

#include "platform/core/platform.h"
#include "platform/core/registry.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/services/country_data.h"
#include "state/device.h"
#include "state/fade_manager.h"
#include "state/flag_manager.h"
#include "state/save_data.h"

namespace game {
namespace {

constexpr float kFadeToTitle = 3;

// The names are matched character by character, so a badly spaced entry would silently make its
// country unlisted. " Iceland" passes here; "Iceland" and two leading spaces both stop the build.
// The length test comes first, so that name[0] and name[1] exist when read.
static_assert([] {
    for (const auto& c : kListedCountries)
        if (c.code.size() != 2 || c.name.size() < 2 || c.name[0] != ' ' || c.name[1] == ' ') return false;
    return true;
}(), "every listed country has a two-letter code and a name with exactly one leading space");

void leaveForTitle() {
    if (FadeManager* fade = FadeManager::Instance()) fade->LoadLevel("title", kFadeToTitle);
}

}  // namespace

void Example::start() {
    if (!CountryList) return;
    CountryList->clearOptions();
    CountryList->onValueChanged([self = engine::Ref<Example>(this)](int index) {
        if (self) self->OnCountriesListChange(index);
    });
    std::vector<engine::Dropdown::Option> options;
    options.reserve(engine::countryCount());
    for (std::size_t i = 0; i < engine::countryCount(); ++i) {
        const engine::Country& c = engine::countryAt(i);
        options.push_back({std::string(c.name), engine::PictureId{engine::flagPictureName(c.code)}});
    }
    CountryList->addOptions(std::move(options));
    // Fills the flag and the name for the first country, before the player has chosen anything.
    OnCountriesListChange(0);
}

void Example::OnCountriesListChange(int flagIndex) {
    // The drop-down passes only its own indices; a call from elsewhere with any other does nothing.
    if (flagIndex < 0 || static_cast<std::size_t>(flagIndex) >= engine::countryCount()) return;
    const engine::Country& c = engine::countryAt(static_cast<std::size_t>(flagIndex));
    if (Flag) Flag->setPicture(engine::PictureId{engine::flagPictureName(c.code)});
    // Gives " Iceland, IS" for Iceland. This text would never match in listed, so KUNI has to be a
    // label holding the bare name.
    if (CountryName) CountryName->setText(std::string(c.name) + ", " + std::string(c.code));
}

bool gdprSystem::listed(std::string_view name) {
    for (const ListedCountry& c : kListedCountries)
        if (c.name == name) return true;
    return false;
}

// For a listed country flag 0 is set in memory only and the question opens; Save waits for
// YesButton. Otherwise flag 0 is set, saved and the scene left, with flag 1 not touched.
void gdprSystem::Selectbutton() {
    if (KUNI && listed(KUNI->text())) {
        GdManager* gd = GdManager::Instance();
        if (!gd) return;
        gd->flags[0] = true;
        if (GDAD) GDAD->setActive(true);
        return;
    }
    if (TANK) TANK->setActive(true);
    GdManager* gd = GdManager::Instance();
    if (!gd) return;
    gd->flags[0] = true;
    Save();
    leaveForTitle();
}

void gdprSystem::YesButton() {
    GdManager* gd = GdManager::Instance();
    if (!gd) return;
    // consentGiven in ads/admob.cpp reads this flag: once it is set, ad requests carry npa and
    // MoviePlay passes maio over.
    gd->flags[1] = true;
    if (TANK) TANK->setActive(true);
    Save();
    leaveForTitle();
}

// Refusing stores nothing: APPEND opens, and from there AppYes quits the app without calling Save,
// while AppNo closes it again.
void gdprSystem::NoButton() {
    if (APPEND) APPEND->setActive(true);
}

void gdprSystem::AppYes() { world().platform().quitApp(); }

void gdprSystem::AppNo() {
    if (APPEND) APPEND->setActive(false);
}

void gdprSystem::PrivacyPolicyPUSH() { openPrivacyPolicy(); }

void gdprSystem::Save() { writeConsentRecord(); }

void Example::bind(engine::TypeBuilder<Example>& t) {
    t.field("Flag", &Example::Flag)
        .field("CountryName", &Example::CountryName)
        .field("CountryList", &Example::CountryList)
        .required()
        .op("OnCountriesListChange", &Example::OnCountriesListChange);
}

void gdprSystem::bind(engine::TypeBuilder<gdprSystem>& t) {
    // Without the chosen country every player would count as unlisted, and without the consent
    // question a listed player would be left with nothing to answer.
    t.field("KUNI", &gdprSystem::KUNI)
        .required()
        .field("TANK", &gdprSystem::TANK)
        .field("APPEND", &gdprSystem::APPEND)
        .field("GDAD", &gdprSystem::GDAD)
        .required()
        .op("Selectbutton", &gdprSystem::Selectbutton)
        .op("YesButton", &gdprSystem::YesButton)
        .op("NoButton", &gdprSystem::NoButton)
        .op("AppYes", &gdprSystem::AppYes)
        .op("AppNo", &gdprSystem::AppNo)
        .op("PrivacyPolicyPUSH", &gdprSystem::PrivacyPolicyPUSH)
        .op("Save", &gdprSystem::Save);
}

}  // namespace game
