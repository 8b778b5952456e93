#pragma once
// Ease: how a clip's progress (0 to 1 over its duration) maps to the blend between its from and to.
#include <cstdint>
#include <span>

#include "platform/core/Archive.h"

namespace platform {

enum class Ease : std::int32_t {
    Linear = 0,
    EaseIn = 1,     // quadratic, slow start
    EaseOut = 2,    // quadratic, slow end
    EaseInOut = 3,  // smoothstep: slow start and end
};
std::span<const EnumEntry> EnumEntries(Ease*);

// The eased blend for a progress clamped to [0, 1]; 0 maps to 0 and 1 to 1 for every ease.
float ApplyEase(Ease ease, float progress);

}  // namespace platform
