#pragma once
// One registry describes every component type: its name, a factory, its fields (how a scene file
// sets them, how the harness reads them) and its operations by name. Scene bindings, callLater and
// the play-script harness all go through it, so a name is checked once, when a scene loads.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/assets.h"
#include "platform/core/component.h"
#include "platform/core/geometry.h"
#include "platform/core/handle.h"

namespace engine {

class SceneObject;
struct TypeInfo;

// Thrown while a scene file is read; the loader adds the file and object.
struct FieldError : std::runtime_error {
    std::string word;
    FieldError(std::string word, const std::string& what) : std::runtime_error(what), word(std::move(word)) {}
};

// What a field loader may ask of the scene being loaded.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    virtual SceneObject& object(const std::string& name) = 0;  // throws FieldError when unknown
    virtual Component& component(const std::string& objectName, const TypeInfo& type) = 0;
    virtual void checkPicture(const std::string& name) = 0;
    virtual void checkClip(const std::string& name) = 0;
    virtual SceneObject& self() = 0;
    virtual Component* findInScene(const TypeInfo& type) = 0;
    virtual const TypeInfo* typeByName(const std::string& name) = 0;
    virtual const TypeInfo* typeOf(std::type_index type) = 0;
};

enum class ArgKind { None, Float, Int };

struct OperationInfo {
    std::string name;
    bool isPublic = true;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, double)> call;
};

struct FieldInfo {
    std::string name;
    // A component cannot work without it: a scene that leaves it out is refused.
    bool required = false;
    // It names other objects of the scene (references, bindings): loaded once all of them exist.
    bool namesObjects = false;
    std::function<void(Component&, const nlohmann::json&, FieldContext&)> load;
    // For reference fields: the object referred to (entry `index` of a list), or null.
    std::function<SceneObject*(Component&, std::optional<std::size_t> index)> objectAt;
    // For picture fields: the picture named (entry `index` of a list).
    std::function<std::optional<PictureId>(Component&, std::optional<std::size_t> index)> pictureAt;
};

struct TypeInfo {
    std::string name;
    std::type_index cppType = typeid(void);
    std::function<std::unique_ptr<Component>()> factory;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    // Which per-frame entry points the type has, so that the frame visits only those components.
    bool hasUpdate = true;
    bool hasOverlay = true;
    bool hasPaused = true;

    const FieldInfo* field(const std::string& n) const;
    const OperationInfo* operation(const std::string& n) const;
    const OperationInfo* publicOperation(const std::string& n) const;
};

// A control's binding to one public operation of one component, resolved when the scene loads.
struct Binding {
    Ref<Component> target;
    const OperationInfo* operation = nullptr;
    std::string text;  // "TYPE.OP", as the scene file wrote it
    explicit operator bool() const { return operation != nullptr; }
    // Calls the operation when the target still lives; a removed target leaves nothing to call.
    void invoke(double value = 0) const;
};

class Registry {
public:
    // Throws std::logic_error for a name already registered: the program refuses to start.
    TypeInfo& add(TypeInfo info);
    const TypeInfo* find(const std::string& name) const;
    const TypeInfo* find(std::type_index type) const;
    template <class T>
    const TypeInfo& of() const {
        const TypeInfo* t = find(std::type_index(typeid(T)));
        if (!t) throw std::logic_error(std::string("component type not registered: ") + typeid(T).name());
        return *t;
    }
    const std::vector<std::unique_ptr<TypeInfo>>& types() const { return types_; }

private:
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::map<std::string, TypeInfo*> byName_;
    std::map<std::type_index, TypeInfo*> byType_;
};

// How a field of C++ type V is read from a scene file and seen by the harness.
template <class V, class = void>
struct FieldTraits;

namespace detail {
void loadValue(int& v, const nlohmann::json& j);
void loadValue(float& v, const nlohmann::json& j);
void loadValue(bool& v, const nlohmann::json& j);
void loadValue(std::string& v, const nlohmann::json& j);
void loadValue(Color& v, const nlohmann::json& j);
void loadValue(ObjRef& v, const nlohmann::json& j, FieldContext& ctx);
void loadValue(PictureId& v, const nlohmann::json& j, FieldContext& ctx);
void loadValue(ClipId& v, const nlohmann::json& j, FieldContext& ctx);
void loadValue(Binding& v, const nlohmann::json& j, FieldContext& ctx);
Component* loadComponentRef(const nlohmann::json& j, FieldContext& ctx, const TypeInfo& type);
std::size_t arraySize(const nlohmann::json& j);
const nlohmann::json& arrayAt(const nlohmann::json& j, std::size_t i);
}  // namespace detail

template <class V>
struct FieldTraits<V, std::enable_if_t<std::is_same_v<V, int> || std::is_same_v<V, float> || std::is_same_v<V, bool> ||
                                       std::is_same_v<V, std::string> || std::is_same_v<V, Color>>> {
    static constexpr bool namesObjects = false;
    static void load(V& v, const nlohmann::json& j, FieldContext&) { detail::loadValue(v, j); }
    static SceneObject* object(V&) { return nullptr; }
    static std::optional<PictureId> picture(V&) { return std::nullopt; }
};

template <>
struct FieldTraits<ObjRef> {
    static constexpr bool namesObjects = true;
    static void load(ObjRef& v, const nlohmann::json& j, FieldContext& ctx) { detail::loadValue(v, j, ctx); }
    static SceneObject* object(ObjRef& v) { return v.get(); }
    static std::optional<PictureId> picture(ObjRef&) { return std::nullopt; }
};

template <>
struct FieldTraits<PictureId> {
    static constexpr bool namesObjects = false;
    static void load(PictureId& v, const nlohmann::json& j, FieldContext& ctx) { detail::loadValue(v, j, ctx); }
    static SceneObject* object(PictureId&) { return nullptr; }
    static std::optional<PictureId> picture(PictureId& v) { return v; }
};

template <>
struct FieldTraits<ClipId> {
    static constexpr bool namesObjects = false;
    static void load(ClipId& v, const nlohmann::json& j, FieldContext& ctx) { detail::loadValue(v, j, ctx); }
    static SceneObject* object(ClipId&) { return nullptr; }
    static std::optional<PictureId> picture(ClipId&) { return std::nullopt; }
};

template <>
struct FieldTraits<Binding> {
    static constexpr bool namesObjects = true;
    static void load(Binding& v, const nlohmann::json& j, FieldContext& ctx) { detail::loadValue(v, j, ctx); }
    static SceneObject* object(Binding&) { return nullptr; }
    static std::optional<PictureId> picture(Binding&) { return std::nullopt; }
};

// A reference to a component of type C on a named object.
template <class C>
struct FieldTraits<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static constexpr bool namesObjects = true;
    static void load(Ref<C>& v, const nlohmann::json& j, FieldContext& ctx) {
        const TypeInfo* type = ctx.typeOf(std::type_index(typeid(C)));
        if (!type) throw FieldError(typeid(C).name(), "component type not registered");
        v = Ref<C>(static_cast<C*>(detail::loadComponentRef(j, ctx, *type)));
    }
    static SceneObject* object(Ref<C>& v) { return v ? &v->object() : nullptr; }
    static std::optional<PictureId> picture(Ref<C>&) { return std::nullopt; }
};

template <class E>
struct FieldTraits<std::vector<E>> {
    static constexpr bool namesObjects = FieldTraits<E>::namesObjects;
    static void load(std::vector<E>& v, const nlohmann::json& j, FieldContext& ctx) {
        std::size_t n = detail::arraySize(j);
        v.assign(n, E{});
        for (std::size_t i = 0; i < n; ++i) FieldTraits<E>::load(v[i], detail::arrayAt(j, i), ctx);
    }
};

// Builds the registry entry of one component type: one line per field and per operation. The type
// is registered when the builder is made, so that a name registered twice throws there, at start,
// and never from a destructor; the lines that follow fill in the registered entry.
template <class T>
class TypeBuilder {
public:
    TypeBuilder(Registry& registry, std::string name) : info_(registry.add(describe(std::move(name)))) {}

    // A field reached through `access`, which returns a reference to the value inside a T.
    template <class Access>
    TypeBuilder& fieldAt(std::string name, Access access) {
        using V = std::remove_reference_t<decltype(access(std::declval<T&>()))>;
        FieldInfo f;
        f.name = std::move(name);
        f.namesObjects = FieldTraits<V>::namesObjects;
        f.load = [access](Component& c, const nlohmann::json& j, FieldContext& ctx) {
            FieldTraits<V>::load(access(static_cast<T&>(c)), j, ctx);
        };
        f.objectAt = [access](Component& c, std::optional<std::size_t> index) -> SceneObject* {
            return objectOf(access(static_cast<T&>(c)), index);
        };
        f.pictureAt = [access](Component& c, std::optional<std::size_t> index) -> std::optional<PictureId> {
            return pictureOf(access(static_cast<T&>(c)), index);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }
    template <class V>
    TypeBuilder& field(std::string name, V T::*member) {
        return fieldAt(std::move(name), [member](T& c) -> V& { return c.*member; });
    }
    // The field just added must be given by every scene that uses the type.
    TypeBuilder& required() {
        if (info_.fields.empty()) throw std::logic_error(info_.name + ": required() before any field");
        info_.fields.back().required = true;
        return *this;
    }

    TypeBuilder& op(std::string name, void (T::*fn)()) { return add(std::move(name), true, fn); }
    TypeBuilder& op(std::string name, void (T::*fn)(float)) { return add(std::move(name), true, fn); }
    TypeBuilder& op(std::string name, void (T::*fn)(int)) { return add(std::move(name), true, fn); }
    TypeBuilder& privateOp(std::string name, void (T::*fn)()) { return add(std::move(name), false, fn); }
    // For numbered families registered in a loop: `fn` is called with the component.
    template <class Fn>
    TypeBuilder& opFn(std::string name, Fn fn, bool isPublic = true) {
        info_.operations.push_back(OperationInfo{
            std::move(name), isPublic, ArgKind::None, [fn](Component& c, double) { fn(static_cast<T&>(c)); }});
        return *this;
    }

private:
    static TypeInfo describe(std::string name) {
        TypeInfo info;
        info.name = std::move(name);
        info.cppType = std::type_index(typeid(T));
        info.factory = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        // A type that does not declare its own entry point inherits Component's empty one.
        info.hasUpdate = !std::is_same_v<decltype(&T::update), void (Component::*)()>;
        info.hasOverlay = !std::is_same_v<decltype(&T::overlay), void (Component::*)(OverlayPainter&)>;
        info.hasPaused = !std::is_same_v<decltype(&T::paused), void (Component::*)(bool)>;
        return info;
    }
    template <class V>
    static SceneObject* objectOf(V& v, std::optional<std::size_t> index) {
        if constexpr (requires { FieldTraits<V>::object(v); }) {
            return index ? nullptr : FieldTraits<V>::object(v);
        } else if constexpr (requires { v.size(); FieldTraits<typename V::value_type>::object(v[0]); }) {
            if (!index || *index >= v.size()) return nullptr;
            return FieldTraits<typename V::value_type>::object(v[*index]);
        } else {
            return nullptr;
        }
    }
    template <class V>
    static std::optional<PictureId> pictureOf(V& v, std::optional<std::size_t> index) {
        if constexpr (requires { FieldTraits<V>::picture(v); }) {
            return index ? std::nullopt : FieldTraits<V>::picture(v);
        } else if constexpr (requires { v.size(); FieldTraits<typename V::value_type>::picture(v[0]); }) {
            if (!index || *index >= v.size()) return std::nullopt;
            return FieldTraits<typename V::value_type>::picture(v[*index]);
        } else {
            return std::nullopt;
        }
    }
    TypeBuilder& add(std::string name, bool isPublic, void (T::*fn)()) {
        info_.operations.push_back(OperationInfo{std::move(name), isPublic, ArgKind::None,
                                                 [fn](Component& c, double) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }
    TypeBuilder& add(std::string name, bool isPublic, void (T::*fn)(float)) {
        info_.operations.push_back(
            OperationInfo{std::move(name), isPublic, ArgKind::Float,
                          [fn](Component& c, double v) { (static_cast<T&>(c).*fn)(static_cast<float>(v)); }});
        return *this;
    }
    TypeBuilder& add(std::string name, bool isPublic, void (T::*fn)(int)) {
        info_.operations.push_back(
            OperationInfo{std::move(name), isPublic, ArgKind::Int,
                          [fn](Component& c, double v) { (static_cast<T&>(c).*fn)(static_cast<int>(v)); }});
        return *this;
    }

    TypeInfo& info_;
};

// Registers T under `name`: the type's own static bind function, beside its class, adds its fields
// and operations; a type without one has none.
template <class T>
void bindType(Registry& registry, std::string name) {
    TypeBuilder<T> builder(registry, std::move(name));
    if constexpr (requires { T::bind(builder); }) T::bind(builder);
}

}  // namespace engine
