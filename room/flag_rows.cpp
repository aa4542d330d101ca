/*
 * Loads the scene's JSON rows into StateRow, TapCaptionRow and FlagCaptionRow, and decides whether
 * a row's condition holds and which language its text is read in. The three load functions run
 * checkKeys first, so the keys a row needs are known to be there when they are read. Faults found
 * here are thrown as engine::FieldError with the key or value concerned.
 */
#include "room/flag_rows.h"

#include <initializer_list>
#include <string_view>

#include <nlohmann/json.hpp>

#include "locks/dial_lock.h"
#include "state/flag_manager.h"

namespace game {

// Both lists must agree: set {3} with clear {5} holds while flag 3 is on and flag 5 off. Two empty
// lists hold at any time.
bool FlagCondition::holds() const {
    for (int f : set)
        if (!flagSet(f)) return false;
    for (int f : clear)
        if (flagSet(f)) return false;
    return true;
}

// The match is exact, so "ja-JP" gets English, as does a language whose translation is empty.
const std::string& LocalText::in(const std::string& language) const {
    if (language == "ja" && !ja.empty()) return ja;
    if (language == "ko" && !ko.empty()) return ko;
    return en;
}

namespace rows {
namespace {

using nlohmann::json;

// The row must be an object holding only the keys it may have, and every key it needs.
void checkKeys(const json& j, std::initializer_list<std::string_view> allowed,
               std::initializer_list<std::string_view> needed) {
    if (!j.is_object()) throw engine::FieldError(j.dump(), std::string("a row is an object, found ") + j.type_name());
    for (const auto& [key, value] : j.items()) {
        bool known = false;
        for (std::string_view a : allowed) known = known || key == a;
        // Refusing unknown keys catches a misspelt optional one, which would otherwise drop a
        // condition without a word.
        if (!known) throw engine::FieldError(key, "unknown key of a row");
    }
    for (std::string_view n : needed)
        if (!j.contains(n)) throw engine::FieldError(std::string(n), "a row needs the key " + std::string(n));
}

int flagNumber(const json& j) {
    int n = 0;
    engine::detail::loadValue(n, j);
    // Captions uses the number as an index into an array of kCount flags without checking again,
    // so the range is enforced here.
    if (n < 0 || n >= static_cast<int>(FlagManager::kCount)) throw engine::FieldError(j.dump(), "no such flag");
    return n;
}

std::vector<int> flagList(const json& j, const char* key) {
    std::vector<int> out;
    // A missing key is an empty list, which puts no condition on the row.
    if (!j.contains(key)) return out;
    const json& list = j.at(key);
    for (std::size_t i = 0; i < engine::detail::arraySize(list); ++i) out.push_back(flagNumber(list.at(i)));
    return out;
}

FlagCondition condition(const json& j) { return {flagList(j, "set"), flagList(j, "clear")}; }

// Relies on "text" being among the needed keys of the row; the translations may be absent and then
// stay empty.
LocalText text(const json& j) {
    LocalText t;
    engine::detail::loadValue(t.en, j.at("text"));
    if (j.contains("ja")) engine::detail::loadValue(t.ja, j.at("ja"));
    if (j.contains("ko")) engine::detail::loadValue(t.ko, j.at("ko"));
    return t;
}

}  // namespace

void load(StateRow& row, const json& j, engine::FieldContext& ctx) {
    checkKeys(j, {"object", "set", "clear", "lock", "opened"}, {"object"});
    engine::detail::loadValue(row.object, j.at("object"), ctx);
    row.when = condition(j);
    row.lock = {};
    // A row that names a lock without "opened" keeps true.
    row.lockOpened = true;
    if (j.contains("lock")) {
        std::string name;
        engine::detail::loadValue(name, j.at("lock"));
        const engine::TypeInfo* type = ctx.typeByName(name);
        if (!type) throw engine::FieldError(name, "unknown component type");
        // The name must be a registered type, have a component in this scene and be a DialLock.
        // The cast turns null into null, so an absent lock and one of another kind end in the same
        // error.
        auto* lock = dynamic_cast<DialLock*>(ctx.findInScene(*type));
        if (!lock) throw engine::FieldError(name, "no dial lock " + name + " in this scene");
        row.lock = engine::Ref<DialLock>(lock);
    }
    if (j.contains("opened")) engine::detail::loadValue(row.lockOpened, j.at("opened"));
}

void load(TapCaptionRow& row, const json& j, engine::FieldContext& ctx) {
    checkKeys(j, {"control", "set", "clear", "text", "ja", "ko", "shake"}, {"control", "text"});
    engine::detail::loadValue(row.control, j.at("control"), ctx);
    row.when = condition(j);
    row.text = text(j);
    // A row loaded again without "shake" must not keep its old objects.
    row.shake.clear();
    if (j.contains("shake")) {
        const json& list = j.at("shake");
        row.shake.resize(engine::detail::arraySize(list));
        for (std::size_t i = 0; i < row.shake.size(); ++i) engine::detail::loadValue(row.shake[i], list.at(i), ctx);
    }
}

void load(FlagCaptionRow& row, const json& j, engine::FieldContext&) {
    checkKeys(j, {"flag", "becomes", "text", "ja", "ko"}, {"flag", "becomes", "text"});
    row.flag = flagNumber(j.at("flag"));
    int becomes = 0;
    engine::detail::loadValue(becomes, j.at("becomes"));
    // Read as a number so that 2 is refused instead of passing for true.
    if (becomes != 0 && becomes != 1) throw engine::FieldError(j.at("becomes").dump(), "becomes is 0 or 1");
    row.becomes = becomes == 1;
    row.text = text(j);
}

}  // namespace rows
}  // namespace game
