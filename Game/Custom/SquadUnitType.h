#pragma once
// The kinds of fighting unit. The drone keeps one death counter per kind.
#include <array>
#include <cstdint>
#include <span>

#include "platform/core/Archive.h"

namespace Game::Custom {

enum class SquadUnitType : std::int32_t {
    Men = 0,
    AirVehciles = 1,
    Vehicles = 2,
    Turrets = 3,
};

inline std::span<const platform::EnumEntry> EnumEntries(SquadUnitType*) {
    static constexpr std::array<platform::EnumEntry, 4> entries{
        {{"Men", 0}, {"AirVehciles", 1}, {"Vehicles", 2}, {"Turrets", 3}}};
    return entries;
}

}  // namespace Game::Custom
