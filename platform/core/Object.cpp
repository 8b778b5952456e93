/*
 * Gives each object an identity for its lifetime: the constructor takes a table slot and a fresh
 * instance id, and the destructor releases the slot. A handle pairs a slot index with a
 * generation, and Resolve returns the object only while both still match. Freed slots go on a free
 * list and are reused, whereas instance ids only count up. The table lives in function-local
 * statics, so it exists as soon as the first object registers.
 */
#include "platform/core/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <vector>

#include "platform/core/ObjectTable.h"

namespace platform {

namespace {
int g_nextInstanceId = 1;
}

Object::Object() : handle_(ObjectTable::Register(this)), instanceId_(g_nextInstanceId++) {}

// Runs after the derived destructors, so the handle still resolves while they execute.
Object::~Object() { ObjectTable::Unregister(handle_); }

void Object::Serialize(Archive&) {}

// Inside a constructor or destructor this names the class whose body is running, not the final
// type.
std::string Object::TypeName() const { return DottedTypeName(typeid(*this)); }

Object* Object::Resolve(ObjectHandle handle) { return ObjectTable::Resolve(handle); }

std::string DottedTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as deleter. On failure the
    // mangled name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    std::string out;
    out.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            out += '.';
            ++i;
        } else {
            out += name[i];
        }
    }
    return out;
}

// ---- object table ----

namespace {
struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};
std::vector<Slot>& Slots() {
    static std::vector<Slot> slots(1);  // slot 0 is the null handle
    return slots;
}
std::vector<std::uint32_t>& FreeList() {
    static std::vector<std::uint32_t> list;
    return list;
}
std::size_t g_liveCount = 0;
}  // namespace

ObjectHandle ObjectTable::Register(Object* object) {
    auto& slots = Slots();
    auto& free = FreeList();
    std::uint32_t index;
    // The most recently freed slot is reused first and keeps the generation that Unregister
    // raised.
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[index].object = object;
    ++g_liveCount;
    return {index, slots[index].generation};
}

void ObjectTable::Unregister(ObjectHandle handle) {
    auto& slots = Slots();
    if (handle.index == 0 || handle.index >= slots.size()) return;
    Slot& slot = slots[handle.index];
    // A second call with the same handle stops here, so an index can't enter the free list twice.
    if (slot.generation != handle.generation) return;
    slot.object = nullptr;
    // Outdates existing handles: after {1, 1} is released, the next object in slot 1 gets {1, 2}.
    ++slot.generation;
    FreeList().push_back(handle.index);
    --g_liveCount;
}

Object* ObjectTable::Resolve(ObjectHandle handle) {
    const auto& slots = Slots();
    if (handle.index == 0 || handle.index >= slots.size()) return nullptr;
    const Slot& slot = slots[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
}

std::size_t ObjectTable::LiveCount() { return g_liveCount; }

// Counts free slots and the reserved slot 0 too: create two objects in a new table, destroy one,
// and this is 3 while LiveCount is 1.
std::size_t ObjectTable::SlotCount() { return Slots().size(); }

Object* ObjectTable::AtSlot(std::size_t index) { return index < Slots().size() ? Slots()[index].object : nullptr; }

}  // namespace platform
