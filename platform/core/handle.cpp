/*
 * One table for the whole process turns handles into pointers. Adding an object or component fills
 * a slot; removing it clears the slot and raises its generation, so a look-up with the old handle
 * gives null. Freed slots are used again, the last freed first.
 */
#include "platform/core/handle.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
    SceneObject* object = nullptr;
    Component* component = nullptr;
    std::uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots{1};  // slot 0 stays empty
    std::vector<std::uint32_t> free;
    std::size_t live = 0;

    Handle take() {
        std::uint32_t index;
        if (!free.empty()) {
            index = free.back();
            free.pop_back();
        } else {
            index = static_cast<std::uint32_t>(slots.size());
            slots.emplace_back();
        }
        ++live;
        return Handle{index, slots[index].generation};
    }
    // The returned pointer leads into `slots` and holds only until take() grows the vector.
    Slot* find(Handle h) {
        if (h.slot == 0 || h.slot >= slots.size()) return nullptr;
        Slot& s = slots[h.slot];
        return s.generation == h.generation ? &s : nullptr;
    }
};

Table& table() {
    static Table t;
    return t;
}

}  // namespace

Handle HandleTable::add(SceneObject* object) {
    Handle h = table().take();
    table().slots[h.slot].object = object;
    return h;
}

Handle HandleTable::add(Component* component) {
    Handle h = table().take();
    table().slots[h.slot].component = component;
    return h;
}

void HandleTable::remove(Handle handle) {
    Slot* s = table().find(handle);
    // A stale handle or a second removal stops here, so no slot enters the free list twice: once
    // #5.1 is removed, slot 5 carries generation 2.
    if (!s) return;
    *s = Slot{nullptr, nullptr, s->generation + 1};
    table().free.push_back(handle.slot);
    --table().live;
}

SceneObject* HandleTable::object(Handle handle) {
    Slot* s = table().find(handle);
    return s ? s->object : nullptr;
}

Component* HandleTable::component(Handle handle) {
    Slot* s = table().find(handle);
    return s ? s->component : nullptr;
}

std::size_t HandleTable::liveCount() { return table().live; }

}  // namespace engine
