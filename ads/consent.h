#pragma once
// The consent scene: the player picks a country from a drop-down of all countries with their flags
// and confirms it. Players from a fixed list of countries are asked for consent to ads; the answer
// is stored when the scene leaves for the title, and nothing is stored before that.
#include <array>
#include <string_view>

#include "ads/listed_countries.h"
#include "platform/core/builtin.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace game {

// Fills the drop-down with every country (option index = country index) and shows the chosen
// country's flag and its name with its code.
class Example : public engine::Component {
public:
    static void bind(engine::TypeBuilder<Example>& t);
    void start() override;
    void OnCountriesListChange(int flagIndex);

    engine::Ref<engine::Picture> Flag;
    engine::Ref<engine::Label> CountryName;
    engine::Ref<engine::Dropdown> CountryList;  // required
};

class gdprSystem : public engine::Component {
public:
    static void bind(engine::TypeBuilder<gdprSystem>& t);
    void Selectbutton();
    void YesButton();
    void NoButton();
    void AppYes();
    void AppNo();
    void PrivacyPolicyPUSH();
    void Save();

    engine::Ref<engine::Label> KUNI;  // the chosen country's caption, required
    engine::ObjRef TANK;
    engine::ObjRef APPEND;
    engine::ObjRef GDAD;  // the consent question, required

    static bool listed(std::string_view name);
};

}  // namespace game
