/*
 * Gives the name table for Ease and turns a clip's clamped progress into its blend weight.
 */
#include "platform/sequencer/Ease.h"

namespace platform {

std::span<const EnumEntry> EnumEntries(Ease*) {
    static constexpr EnumEntry entries[] = {{"Linear", 0}, {"EaseIn", 1}, {"EaseOut", 2}, {"EaseInOut", 3}};
    return entries;
}

float ApplyEase(Ease ease, float t) {
    t = !(t > 0.0f) ? 0.0f : (t > 1.0f ? 1.0f : t);  // NaN reads as 0
    switch (ease) {
        case Ease::EaseIn:
            return t * t;
        case Ease::EaseOut:
            return t * (2.0f - t);
        case Ease::EaseInOut:
            // Progress 0.25 gives 0.0625 * 2.5 = 0.15625, while 0.5 stays 0.5.
            return t * t * (3.0f - 2.0f * t);
        case Ease::Linear:
            break;
    }
    return t;
}

}  // namespace platform
