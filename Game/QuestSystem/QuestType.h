#pragma once
// The kinds of quest progress. A progress report carries a kind and reaches only quests of that kind.
#include <array>
#include <cstdint>
#include <span>

#include "platform/core/Archive.h"

namespace Game::QuestSystem {

enum class QuestType : std::int32_t {
    Default = 0,
};

inline std::span<const platform::EnumEntry> EnumEntries(QuestType*) {
    static constexpr std::array<platform::EnumEntry, 1> entries{{{"Default", 0}}};
    return entries;
}

}  // namespace Game::QuestSystem
