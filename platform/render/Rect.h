/*
 * Holds a rectangle as corner and size and derives its edges and centre from them on each call.
 */
#pragma once
// Rect: an axis-aligned rectangle by its lower-left corner and size (y up).
#include "platform/core/Math.h"

namespace platform {

class Archive;

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 position() const { return {x, y}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // The low edges are inside and the high edges outside, so of two rectangles sharing an edge
    // only one claims a point on it. A zero or negative size contains nothing.
    bool Contains(const Vector2& p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    static Rect MinMax(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }
    friend bool operator==(const Rect&, const Rect&) = default;
    void Serialize(Archive& archive);
};

}  // namespace platform
