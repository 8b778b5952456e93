#pragma once
// A frame-time selector: the scaled frame time, the fixed physics step, or the unscaled frame time,
// chosen by the same mode values as an animator's update mode.
#include <array>
#include <cstdint>
#include <span>

#include "platform/core/Archive.h"
#include "platform/core/Time.h"

namespace Game {

enum class AnimatorUpdateMode : std::int32_t { Normal = 0, AnimatePhysics = 1, UnscaledTime = 2 };

inline std::span<const platform::EnumEntry> EnumEntries(AnimatorUpdateMode*) {
    static constexpr std::array<platform::EnumEntry, 3> entries{{
        {"Normal", 0},
        {"AnimatePhysics", 1},
        {"UnscaledTime", 2},
    }};
    return entries;
}

struct DeltaTime {
    AnimatorUpdateMode m_mode = AnimatorUpdateMode::Normal;

    // Unscaled time for UnscaledTime, the fixed step for AnimatePhysics, else the scaled frame time.
    float value() const {
        switch (m_mode) {
            case AnimatorUpdateMode::UnscaledTime: return platform::Time::unscaledDeltaTime();
            case AnimatorUpdateMode::AnimatePhysics: return platform::Time::fixedDeltaTime();
            default: return platform::Time::deltaTime();
        }
    }

    void Serialize(platform::Archive& archive) { archive.Field("m_mode", m_mode); }
};

}  // namespace Game
