#pragma once
// RadialFill: the part of an image a radial fill shows, as a triangle fan in the image's normalised
// rectangle ((0, 0) bottom-left to (1, 1) top-right).
//   Radial90:  pivot at corner `origin` (0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right).
//   Radial180: pivot at the middle of edge `origin` (0 bottom, 1 left, 2 top, 3 right).
//   Radial360: pivot at the centre, starting towards edge `origin` (same numbering).
// Clockwise fills sweep clockwise as seen on screen. The fan is points[0] (the pivot) followed by the
// boundary points in sweep order; it has fewer than 3 points when nothing is shown.
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/ui/Image.h"

namespace platform::gl {

struct RadialFan {
    static constexpr int kMaxPoints = 8;  // pivot, start, up to 4 corners, end (+1 spare)
    Vector2 points[kMaxPoints];
    int count = 0;
};

// `method` must be one of the radial methods; amount in [0, 1].
RadialFan MakeRadialFan(FillMethod method, std::int32_t origin, bool clockwise, float amount);

}  // namespace platform::gl
