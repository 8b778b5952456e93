#include "platform/window/internal/RadialFill.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform::gl {
namespace {

// Where the ray from `c` along `angle` (degrees, counter-clockwise from +x) leaves the unit square.
Vector2 Exit(const Vector2& c, float degrees) {
    const float a = degrees * kDeg2Rad;
    Vector2 d(std::cos(a), std::sin(a));
    if (std::fabs(d.x) < 1e-6f) d.x = 0;
    if (std::fabs(d.y) < 1e-6f) d.y = 0;
    float t = 1e9f;
    if (d.x != 0) t = std::min(t, ((d.x > 0 ? 1.0f : 0.0f) - c.x) / d.x);
    if (d.y != 0) t = std::min(t, ((d.y > 0 ? 1.0f : 0.0f) - c.y) / d.y);
    const Vector2 p = c + d * std::max(t, 0.0f);
    return {std::clamp(p.x, 0.0f, 1.0f), std::clamp(p.y, 0.0f, 1.0f)};
}

}  // namespace

RadialFan MakeRadialFan(FillMethod method, std::int32_t origin, bool clockwise, float amount) {
    RadialFan fan;
    amount = std::clamp(std::isfinite(amount) ? amount : 0.0f, 0.0f, 1.0f);
    if (amount <= 0) return fan;
    origin = std::clamp(origin, 0, 3);
    Vector2 pivot(0.5f, 0.5f);
    float start = 0, span = 360;  // the clockwise start; a counter-clockwise fill starts at the other end
    // Directions of the edges 0 bottom, 1 left, 2 top, 3 right.
    static constexpr float kEdge[4] = {-90, 180, 90, 0};
    switch (method) {
        case FillMethod::Radial90: {
            static constexpr Vector2 kCorner[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            static constexpr float kCw[4] = {90, 0, -90, 180};
            pivot = kCorner[origin];
            start = kCw[origin];
            span = 90;
            break;
        }
        case FillMethod::Radial180: {
            static constexpr Vector2 kMid[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            pivot = kMid[origin];
            start = kEdge[origin] + 270;  // a quarter turn counter-clockwise of the inward direction
            span = 180;
            break;
        }
        default:
            start = kEdge[origin];
            span = 360;
            break;
    }
    const float sign = clockwise ? -1.0f : 1.0f;
    if (!clockwise && method != FillMethod::Radial360) start -= span;  // the far end of the same half
    const float sweep = span * amount;

    fan.points[fan.count++] = pivot;
    fan.points[fan.count++] = Exit(pivot, start);
    // Corners strictly inside the sweep, in sweep order.
    struct Corner {
        float rel;
        Vector2 p;
    } corners[4];
    int n = 0;
    static constexpr Vector2 kSquare[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (const Vector2& p : kSquare) {
        const Vector2 d = p - pivot;
        if (glm::length(d) < 1e-6f) continue;
        float rel = (std::atan2(d.y, d.x) * kRad2Deg - start) * sign;
        rel = std::fmod(rel, 360.0f);
        if (rel < 0) rel += 360.0f;
        if (rel > 1e-3f && rel < sweep - 1e-3f) corners[n++] = {rel, p};
    }
    for (int i = 1; i < n; ++i)  // at most four: an insertion sort
        for (int j = i; j > 0 && corners[j].rel < corners[j - 1].rel; --j)
            std::swap(corners[j], corners[j - 1]);
    for (int i = 0; i < n; ++i) fan.points[fan.count++] = corners[i].p;
    fan.points[fan.count++] = Exit(pivot, start + sign * sweep);
    return fan;
}

}  // namespace platform::gl
