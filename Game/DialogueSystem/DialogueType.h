#pragma once
// Which panel of the dialogue display shows a line.
#include <array>
#include <cstdint>
#include <span>

#include "platform/core/Archive.h"

namespace Game::DialogueSystem {

enum class DialogueType : std::int32_t {
    DialogueOnly = 0,
    Speaker1 = 1,
    Speaker2 = 2,
};

inline std::span<const platform::EnumEntry> EnumEntries(DialogueType*) {
    static constexpr std::array<platform::EnumEntry, 3> entries{{
        {"DialogueOnly", 0},
        {"Speaker1", 1},
        {"Speaker2", 2},
    }};
    return entries;
}

}  // namespace Game::DialogueSystem
