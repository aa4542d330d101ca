#pragma once
// Handles to scene objects and components: a slot number plus the generation the slot had when the
// handle was made. Once the target is removed the slot's generation moves on and every handle to
// it reads as empty, so a removal never leaves a dangling pointer behind.
#include <cstdint>
#include <ostream>
#include <type_traits>

namespace engine {

class SceneObject;
class Component;

struct Handle {
    std::uint32_t slot = 0;  // 0 is never handed out: a default handle is empty
    std::uint32_t generation = 0;
    friend bool operator==(const Handle&, const Handle&) = default;
};

// The one table behind every handle of the program (the game runs on one thread).
class HandleTable {
public:
    static Handle add(SceneObject* object);
    static Handle add(Component* component);
    static void remove(Handle handle);
    static SceneObject* object(Handle handle);
    static Component* component(Handle handle);
    static std::size_t liveCount();
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    explicit Ref(Handle handle) : handle_(handle) {}
    Ref(T* target) {
        if (target) handle_ = target->handle();
    }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : handle_(other.handle()) {}

    T* get() const {
        if constexpr (std::is_base_of_v<SceneObject, T>) {
            return static_cast<T*>(HandleTable::object(handle_));
        } else {
            return static_cast<T*>(HandleTable::component(handle_));
        }
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    Handle handle() const { return handle_; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.handle_ == b.handle_; }

private:
    Handle handle_{};
};

using ObjRef = Ref<SceneObject>;

inline std::ostream& operator<<(std::ostream& out, Handle h) {
    return out << "#" << h.slot << "." << h.generation;
}

}  // namespace engine
