#pragma once
// How a ShootingWeapon turns trigger pulls into shots.
#include <array>
#include <cstdint>
#include <span>

#include "platform/core/Archive.h"

namespace Game::WeaponSystem {

enum class FireMode : std::int32_t {
    SingleShot = 0,  // one shot per pull
    Burst = 1,       // one pull fires burstAmount shots that no Fire call interrupts
    Continous = 2,   // shots repeat while the trigger is held
};

inline std::span<const platform::EnumEntry> EnumEntries(FireMode*) {
    static constexpr std::array<platform::EnumEntry, 3> entries{{
        {"SingleShot", 0},
        {"Burst", 1},
        {"Continous", 2},
    }};
    return entries;
}

}  // namespace Game::WeaponSystem
