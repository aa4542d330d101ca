#pragma once
// Rows of the room's own tables that scenes give as JSON objects: a condition on the progress
// flags, and the pieces built on it (an object shown in some states, a caption answering a tap or a
// change of a flag). Every row is checked when the scene loads: an unknown key, a flag out of range
// or a missing object refuses the scene with the word at fault.
#include <array>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/handle.h"
#include "platform/core/registry.h"

namespace game {

class DialLock;

// Holds while every flag of `set` is set and every flag of `clear` is clear.
struct FlagCondition {
    std::vector<int> set;
    std::vector<int> clear;
    bool holds() const;
};

// One text in the game's three languages; English stands in where a translation is missing.
struct LocalText {
    std::string en, ja, ko;
    const std::string& in(const std::string& language) const;
};

struct StateRow {
    engine::ObjRef object;
    FlagCondition when;
    // With a lock: the row also needs that lock opened (or not) since the scene loaded.
    engine::Ref<DialLock> lock;
    bool lockOpened = true;
};

struct TapCaptionRow {
    engine::ObjRef control;
    FlagCondition when;  // tested on the flags as they were before the tap
    LocalText text;
    std::vector<engine::ObjRef> shake;  // shaken briefly with the caption (a wrong code's dials)
};

struct FlagCaptionRow {
    int flag = 0;
    bool becomes = true;
    LocalText text;
};

namespace rows {
void load(StateRow& row, const nlohmann::json& j, engine::FieldContext& ctx);
void load(TapCaptionRow& row, const nlohmann::json& j, engine::FieldContext& ctx);
void load(FlagCaptionRow& row, const nlohmann::json& j, engine::FieldContext& ctx);
}  // namespace rows

}  // namespace game

namespace engine {

// The rows are read by the scene loader like any field; they name objects, so they are read in the
// loader's second walk.
template <class Row>
struct FieldTraits<Row, std::enable_if_t<std::is_same_v<Row, game::StateRow> || std::is_same_v<Row, game::TapCaptionRow> ||
                                         std::is_same_v<Row, game::FlagCaptionRow>>> {
    static constexpr bool namesObjects = true;
    static void load(Row& v, const nlohmann::json& j, FieldContext& ctx) { game::rows::load(v, j, ctx); }
    static SceneObject* object(Row&) { return nullptr; }
    static std::optional<PictureId> picture(Row&) { return std::nullopt; }
};

}  // namespace engine
