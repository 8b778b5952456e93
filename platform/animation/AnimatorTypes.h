#pragma once
// Enumerations shared by animator controllers, animators and their content.
#include <cstdint>
#include <span>

#include "platform/core/Archive.h"

namespace platform {

enum class AnimatorControllerParameterType : std::int32_t { Float = 1, Int = 3, Bool = 4, Trigger = 9 };
std::span<const EnumEntry> EnumEntries(AnimatorControllerParameterType*);

// If / IfNot test a bool or trigger; Greater / Less test a float or int; Equals / NotEqual an int.
enum class AnimatorConditionMode : std::int32_t {
    If = 1,
    IfNot = 2,
    Greater = 3,
    Less = 4,
    Equals = 6,
    NotEqual = 7
};
std::span<const EnumEntry> EnumEntries(AnimatorConditionMode*);

// Which clock advances an animator: the scaled frame time after Update, the fixed step, or the unscaled
// frame time after Update.
enum class AnimatorUpdateMode : std::int32_t { Normal = 0, AnimatePhysics = 1, UnscaledTime = 2 };
std::span<const EnumEntry> EnumEntries(AnimatorUpdateMode*);

// The argument an animation event passes to the method it names.
enum class AnimationEventArgument : std::int32_t {
    None = 0,
    Int = 1,
    Float = 2,
    String = 3,
    Bool = 4,
    Object = 5
};
std::span<const EnumEntry> EnumEntries(AnimationEventArgument*);

}  // namespace platform
