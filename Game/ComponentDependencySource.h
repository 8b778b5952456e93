#pragma once
// Where a component dependency looks for its component, relative to the component that owns it.
#include <array>
#include <cstdint>
#include <span>

#include "platform/core/Archive.h"

namespace Game {

enum class ComponentDependencySource : std::int32_t {
    Self = 0,    // the owner's own scene object
    Child = 1,   // the owner's descendants, not its own scene object
    Parent = 2,  // the owner's ancestors, not its own scene object
    Local = 3,   // no search: the authored link is used unchanged
};

// Content stores the source by name ("Parent") or by number.
inline std::span<const platform::EnumEntry> EnumEntries(ComponentDependencySource*) {
    static constexpr std::array<platform::EnumEntry, 4> entries{{
        {"Self", 0},
        {"Child", 1},
        {"Parent", 2},
        {"Local", 3},
    }};
    return entries;
}

}  // namespace Game
