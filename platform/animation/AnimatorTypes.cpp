/*
 * Tables pairing enumerator names with their numbers. The unnamed pointer parameter is never read;
 * its type alone selects the overload. The arrays are static, so the returned spans stay valid
 * after the call. Numbers have gaps, such as Float 1 and Int 3, so look entries up by value, not
 * by position, and keep them equal to the enums in the header.
 */
#include "platform/animation/AnimatorTypes.h"

namespace platform {

std::span<const EnumEntry> EnumEntries(AnimatorControllerParameterType*) {
    static constexpr EnumEntry e[] = {{"Float", 1}, {"Int", 3}, {"Bool", 4}, {"Trigger", 9}};
    return e;
}

std::span<const EnumEntry> EnumEntries(AnimatorConditionMode*) {
    static constexpr EnumEntry e[] = {{"If", 1},   {"IfNot", 2},  {"Greater", 3},
                                      {"Less", 4}, {"Equals", 6}, {"NotEqual", 7}};
    return e;
}

std::span<const EnumEntry> EnumEntries(AnimatorUpdateMode*) {
    static constexpr EnumEntry e[] = {{"Normal", 0}, {"AnimatePhysics", 1}, {"UnscaledTime", 2}};
    return e;
}

std::span<const EnumEntry> EnumEntries(AnimationEventArgument*) {
    static constexpr EnumEntry e[] = {{"None", 0},   {"Int", 1},  {"Float", 2},
                                      {"String", 3}, {"Bool", 4}, {"Object", 5}};
    return e;
}

}  // namespace platform
