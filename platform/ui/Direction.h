#pragma once
// The direction in which a slider's or a scroll bar's value grows.
#include <cstdint>
#include <span>

#include "platform/core/Archive.h"

namespace platform {

enum class SliderDirection : std::int32_t {
    LeftToRight = 0,
    RightToLeft = 1,
    BottomToTop = 2,
    TopToBottom = 3
};
std::span<const EnumEntry> EnumEntries(SliderDirection*);
using ScrollbarDirection = SliderDirection;

inline int AxisOf(SliderDirection d) {
    return d == SliderDirection::BottomToTop || d == SliderDirection::TopToBottom;
}
inline bool IsReversed(SliderDirection d) {
    return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
}

}  // namespace platform
