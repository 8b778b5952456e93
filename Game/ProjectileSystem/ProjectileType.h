#pragma once
// How a projectile steers.
#include <array>
#include <cstdint>
#include <span>

#include "platform/core/Archive.h"

namespace Game::ProjectileSystem {

enum class ProjectileType : std::int32_t {
    Straight = 0,      // flies along its forward direction
    TargetSeeker = 1,  // also turns towards its searcher's target while the searcher has one
};

inline std::span<const platform::EnumEntry> EnumEntries(ProjectileType*) {
    static constexpr std::array<platform::EnumEntry, 2> entries{{
        {"Straight", 0},
        {"TargetSeeker", 1},
    }};
    return entries;
}

}  // namespace Game::ProjectileSystem
