#pragma once
// The process-wide table of live objects. Slots are reused with a new generation, so a handle to a
// destroyed object resolves to null instead of to whatever took its slot.
#include <cstddef>

#include "platform/core/Object.h"

namespace platform {

class ObjectTable {
public:
    static ObjectHandle Register(Object* object);
    static void Unregister(ObjectHandle handle);
    static Object* Resolve(ObjectHandle handle);
    static std::size_t LiveCount();
    // Iteration over every live object in slot order (AtSlot returns null for free slots).
    static std::size_t SlotCount();
    static Object* AtSlot(std::size_t index);
};

}  // namespace platform
