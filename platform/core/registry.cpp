/*
 * Holds the component types and turns scene JSON into field values. Two maps, by name and by C++
 * type, point into one owning list. The value loaders check the kind of JSON they are given and
 * throw FieldError with the offending word; names of objects, pictures and clips go through the
 * FieldContext. A binding is resolved to a component and an operation while loading, so that
 * invoking it later needs no look-up by name.
 */
#include "platform/core/registry.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/core/quote.h"
#include "platform/core/scene_object.h"

namespace engine {

const FieldInfo* TypeInfo::field(const std::string& n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

// A Binding keeps the pointer found here, so a type must have all its operations before a scene
// binds to it: adding one can move the vector's entries.
const OperationInfo* TypeInfo::operation(const std::string& n) const {
    for (auto& o : operations)
        if (o.name == n) return &o;
    return nullptr;
}

const OperationInfo* TypeInfo::publicOperation(const std::string& n) const {
    const OperationInfo* o = operation(n);
    return o && o->isPublic ? o : nullptr;
}

void Binding::invoke(double value) const {
    Component* c = target.get();
    // The handle may still resolve while the component is being removed, so that state is checked
    // as well.
    if (!c || !operation || c->removing()) return;
    operation->call(*c, value);
}

TypeInfo& Registry::add(TypeInfo info) {
    // Checked before anything changes, so a refused name leaves the registry as it was.
    if (byName_.count(info.name)) throw std::logic_error("component type " + quote(info.name) + " is registered twice");
    // Each entry has its own allocation: the maps and the TypeBuilder's reference stay valid when
    // `types_` grows.
    auto owned = std::make_unique<TypeInfo>(std::move(info));
    TypeInfo& t = *owned;
    byName_[t.name] = &t;
    // For a class registered under two names, the look-up by C++ type gives the later entry.
    byType_[t.cppType] = &t;
    types_.push_back(std::move(owned));
    return t;
}

const TypeInfo* Registry::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* Registry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

namespace detail {
namespace {

// Being noreturn, it lets the loaders go on after the check with the kind settled.
[[noreturn]] void wrongKind(const nlohmann::json& j, const char* wanted) {
    throw FieldError(j.dump(), std::string("expected ") + wanted + ", found " + j.type_name());
}

}  // namespace

void loadValue(int& v, const nlohmann::json& j) {
    if (!j.is_number_integer()) wrongKind(j, "an integer");
    // Past the signed range the library keeps an unsigned number, which must not wrap round.
    const bool fits = j.is_number_unsigned() ? j.get<std::uint64_t>() <= INT32_MAX
                                             : j.get<std::int64_t>() >= INT32_MIN && j.get<std::int64_t>() <= INT32_MAX;
    // 3000000000 arrives unsigned, is above 2147483647 and is refused. 2.0 never gets here, since
    // the library keeps it as a floating-point number.
    if (!fits) throw FieldError(j.dump(), "integer out of range");
    v = static_cast<int>(j.get<std::int64_t>());
}

void loadValue(float& v, const nlohmann::json& j) {
    if (!j.is_number()) wrongKind(j, "a number");
    const double d = j.get<double>();
    // Tested on the double, before narrowing: 1e39 is refused instead of overflowing the float.
    // Written as a negated comparison, it refuses NaN too.
    if (!(std::fabs(d) <= std::numeric_limits<float>::max())) throw FieldError(j.dump(), "number out of range");
    v = static_cast<float>(d);
}

void loadValue(bool& v, const nlohmann::json& j) {
    if (!j.is_boolean()) wrongKind(j, "true or false");
    v = j.get<bool>();
}

void loadValue(std::string& v, const nlohmann::json& j) {
    if (!j.is_string()) wrongKind(j, "a text");
    v = j.get<std::string>();
}

void loadValue(Color& v, const nlohmann::json& j) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) wrongKind(j, "a colour [r, g, b] or [r, g, b, a]");
    // Alpha starts at 1, so [1, 0, 0] is an opaque red. The parts are gathered here first, and a
    // bad one leaves `v` unchanged.
    float c[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < j.size(); ++i) loadValue(c[i], j[i]);
    v = Color{c[0], c[1], c[2], c[3]};
}

void loadValue(ObjRef& v, const nlohmann::json& j, FieldContext& ctx) {
    if (j.is_null()) {
        v = ObjRef();
        return;
    }
    if (!j.is_string()) wrongKind(j, "an object name");
    // The field keeps the object's handle, not its address, so it reads as empty once the object
    // is removed.
    v = ObjRef(&ctx.object(j.get<std::string>()));
}

void loadValue(PictureId& v, const nlohmann::json& j, FieldContext& ctx) {
    if (j.is_null()) {
        v = PictureId{};
        return;
    }
    if (!j.is_string()) wrongKind(j, "a picture name");
    // Checked before the assignment: if this throws, the field keeps its old value.
    ctx.checkPicture(j.get<std::string>());
    v = PictureId{j.get<std::string>()};
}

void loadValue(ClipId& v, const nlohmann::json& j, FieldContext& ctx) {
    if (j.is_null()) {
        v = ClipId{};
        return;
    }
    if (!j.is_string()) wrongKind(j, "a clip name");
    ctx.checkClip(j.get<std::string>());
    v = ClipId{j.get<std::string>()};
}

// "TYPE.OP", or {"op": "TYPE.OP", "target": "object"}. Without a target the component of that type
// on the control's own object is meant, else the one in the scene being loaded.
void loadValue(Binding& v, const nlohmann::json& j, FieldContext& ctx) {
    // An object without "op" leaves `text` empty and is refused below for having no dot.
    std::string text, target;
    if (j.is_string()) {
        text = j.get<std::string>();
    } else if (j.is_object()) {
        for (auto& [key, value] : j.items()) {
            if (key == "op") loadValue(text, value);
            else if (key == "target") loadValue(target, value);
            else throw FieldError(key, "unknown key of a binding");
        }
    } else {
        wrongKind(j, "a binding \"TYPE.OP\"");
    }
    // The first dot splits the text, so "A.b.c" means operation "b.c" of type "A".
    auto dot = text.find('.');
    if (dot == std::string::npos) throw FieldError(text, "a binding is written TYPE.OP");
    std::string typeName = text.substr(0, dot), opName = text.substr(dot + 1);
    const TypeInfo* type = ctx.typeByName(typeName);
    if (!type) throw FieldError(typeName, "unknown component type");
    // A private operation is refused with the same message as an unknown one.
    const OperationInfo* op = type->publicOperation(opName);
    if (!op) throw FieldError(opName, "no public operation " + quote(opName) + " of " + typeName);
    Component* c = nullptr;
    // An empty "target" counts as none given.
    if (!target.empty()) {
        c = &ctx.component(target, *type);
    } else {
        c = ctx.self().component(*type);
        if (!c) c = ctx.findInScene(*type);
        if (!c) throw FieldError(typeName, "no " + typeName + " in this scene for the binding " + quote(text));
    }
    v = Binding{Ref<Component>(c), op, text};
}

// The caller casts the result straight to the class that `type` describes, so the context must
// return a component of exactly that kind.
Component* loadComponentRef(const nlohmann::json& j, FieldContext& ctx, const TypeInfo& type) {
    if (j.is_null()) return nullptr;
    if (!j.is_string()) wrongKind(j, "an object name");
    return &ctx.component(j.get<std::string>(), type);
}

// The header has only a forward declaration of the JSON type, so its list template reads sizes and
// entries through this function and arrayAt().
std::size_t arraySize(const nlohmann::json& j) {
    if (!j.is_array()) wrongKind(j, "a list");
    return j.size();
}

const nlohmann::json& arrayAt(const nlohmann::json& j, std::size_t i) { return j.at(i); }

}  // namespace detail
}  // namespace engine
