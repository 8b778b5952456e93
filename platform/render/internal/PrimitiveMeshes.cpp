/*
 * Generates the vertices, normals, texture coordinates and triangle indices of the primitive
 * shapes. BuildPrimitive wraps the caller's vectors in a Builder, sets the facet counts for the
 * detail level and runs one shape function. Shape functions add vertices first and then join them
 * by index, leaving the winding to Triangle, which takes it from the normals.
 */
#include "platform/render/internal/PrimitiveMeshes.h"

#include <cmath>

namespace platform::render_detail {
namespace {

constexpr float kPi = 3.14159265358979f;
// Facets of the round shapes around the Y axis and from pole to pole, by level of detail (0 the full
// shape).
constexpr int kSegmentsAt[] = {24, 12, 8};
// All ring counts are even, so half of them lands exactly on the equator in RoundBody.
constexpr int kRingsAt[] = {16, 8, 6};
constexpr int kSegments = kSegmentsAt[0], kRings = kRingsAt[0];

// Refers to the caller's vectors, so it must not outlive them. v, n and t grow together, which
// lets one index address all three.
struct Builder {
    std::vector<Vector3>& v;
    std::vector<Vector3>& n;
    std::vector<Vector2>& t;
    std::vector<std::int32_t>& tri;
    int segments = kSegments;
    int rings = kRings;

    std::int32_t Vertex(const Vector3& p, const Vector3& normal, const Vector2& uv) {
        v.push_back(p);
        n.push_back(normal);
        t.push_back(uv);
        return std::int32_t(v.size() - 1);
    }
    // Adds a triangle facing the way its vertex normals point; skips degenerate ones (at the poles).
    void Triangle(std::int32_t a, std::int32_t b, std::int32_t c) {
        const Vector3 cross = glm::cross(v[b] - v[a], v[c] - v[a]);
        // The cross product's length is twice the area, so triangles below about 5e-8 square units
        // are dropped.
        if (glm::dot(cross, cross) < 1e-14f) return;
        // Summing the three normals gives curved sides their average direction; swapping two
        // corners reverses the winding.
        if (glm::dot(cross, n[a] + n[b] + n[c]) < 0) std::swap(b, c);
        tri.insert(tri.end(), {a, b, c});
    }
    // Corners must go around the outline in order, since the split runs along a-c. At a pole one
    // half collapses and is skipped while the other remains.
    void Quad(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // A grid of ringCount x (segments + 1) vertices already added from `first`, joined into quads.
    void JoinRings(std::int32_t first, int ringCount) {
        const int stride = segments + 1;
        for (int r = 0; r + 1 < ringCount; ++r)
            for (int s = 0; s < segments; ++s) {
                // With 24 segments the stride is 25, so ring 1, segment 2 from first = 0 gives the
                // corners 27, 28, 53, 52.
                const std::int32_t a = first + r * stride + s;
                Quad(a, a + 1, a + 1 + stride, a + stride);
            }
    }
};

Vector3 Around(float angle) {
    return {std::cos(angle), 0.0f, std::sin(angle)};
}

void Cube(Builder& b) {
    const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {1.0f, -1.0f}) {
            const Vector3 normal = axes[axis] * side;
            // The other two axes span the face, taken cyclically: for Y, u runs along Z and w
            // along X.
            const Vector3 u = axes[(axis + 1) % 3] * 0.5f, w = axes[(axis + 2) % 3] * 0.5f;
            const Vector3 c = normal * 0.5f;
            // Faces share no vertices, because each corner needs a different normal per face: 24
            // vertices and 12 triangles in all.
            const std::int32_t i0 = b.Vertex(c - u - w, normal, {0, 0});
            const std::int32_t i1 = b.Vertex(c + u - w, normal, {1, 0});
            const std::int32_t i2 = b.Vertex(c + u + w, normal, {1, 1});
            const std::int32_t i3 = b.Vertex(c - u + w, normal, {0, 1});
            b.Quad(i0, i1, i2, i3);
        }
    }
}

// Rings of a sphere of radius 0.5 from the north pole to the south pole; the northern half is raised by
// `halfGap` and the southern half lowered by it (a capsule; 0 for a sphere).
void RoundBody(Builder& b, float halfGap) {
    const std::int32_t first = std::int32_t(b.v.size());
    int rings = 0;
    auto ring = [&](float latitude, float offset, float vCoord) {
        // The <= repeats the first column at u = 1; without it the last facet would run back from
        // u near 1 to 0.
        for (int s = 0; s <= b.segments; ++s) {
            const float lon = 2.0f * kPi * float(s) / float(b.segments);
            const Vector3 normal = Around(lon) * std::cos(latitude) + Vector3(0, std::sin(latitude), 0);
            // The offset moves the position but not the normal, so each half is still shaded as a
            // sphere around its own centre.
            b.Vertex(normal * 0.5f + Vector3(0, offset, 0), normal, {float(s) / float(b.segments), vCoord});
        }
        // Counts the rings actually added, since a capsule has one more than a sphere.
        ++rings;
    };
    const int half = b.rings / 2;
    for (int r = 0; r <= half; ++r) {
        // With 16 rings each step is 11.25 degrees: r = 0 is the north pole and r = 8 the equator.
        const float lat = kPi * 0.5f - kPi * float(r) / float(b.rings);
        ring(lat, halfGap, 1.0f - float(r) / float(b.rings) * 0.5f);
    }
    // A capsule repeats the equator lower down, which makes the cylindrical band between the halves.
    for (int r = halfGap > 0 ? half : half + 1; r <= b.rings; ++r) {
        // With 16 rings a sphere resumes at r = 9 and a capsule at r = 8, making 17 and 18 rings
        // in total.
        const float lat = kPi * 0.5f - kPi * float(r) / float(b.rings);
        ring(lat, -halfGap, 0.5f - (float(r) / float(b.rings) - 0.5f));
    }
    b.JoinRings(first, rings);
}

void Cylinder(Builder& b) {
    const std::int32_t first = std::int32_t(b.v.size());
    for (float y : {1.0f, -1.0f})
        for (int s = 0; s <= b.segments; ++s) {
            const float lon = 2.0f * kPi * float(s) / float(b.segments);
            // Side normals are horizontal, so the caps below add their own rim vertices to get a
            // hard edge.
            b.Vertex(Around(lon) * 0.5f + Vector3(0, y, 0), Around(lon),
                     {float(s) / float(b.segments), y > 0 ? 1.0f : 0.0f});
        }
    b.JoinRings(first, 2);
    for (float y : {1.0f, -1.0f}) {
        const Vector3 normal(0, y, 0);
        const std::int32_t centre = b.Vertex({0, y, 0}, normal, {0.5f, 0.5f});
        const std::int32_t rim = std::int32_t(b.v.size());
        for (int s = 0; s <= b.segments; ++s) {
            const float lon = 2.0f * kPi * float(s) / float(b.segments);
            const Vector3 d = Around(lon);
            b.Vertex(d * 0.5f + normal, normal, {0.5f + d.x * 0.5f, 0.5f + d.z * 0.5f});
        }
        // A fan around the centre; the same order serves both caps because Triangle flips the one
        // that faces the wrong way.
        for (int s = 0; s < b.segments; ++s) b.Triangle(centre, rim + s, rim + s + 1);
    }
}

void Plane(Builder& b) {
    constexpr int kCells = 10;
    const Vector3 up(0, 1, 0);
    for (int z = 0; z <= kCells; ++z)
        for (int x = 0; x <= kCells; ++x)
            b.Vertex({float(x) - 5.0f, 0.0f, float(z) - 5.0f}, up, {float(x) / kCells, float(z) / kCells});
    for (int z = 0; z < kCells; ++z)
        for (int x = 0; x < kCells; ++x) {
            // Counts from index 0, so the vectors must be empty on entry. Rows are 11 vertices
            // wide: cell x = 3, z = 2 starts at 25.
            const std::int32_t a = z * (kCells + 1) + x;
            b.Quad(a, a + 1, a + kCells + 2, a + kCells + 1);
        }
}

void QuadShape(Builder& b) {
    // This normal also decides the winding, so the quad faces -Z.
    const Vector3 back(0, 0, -1);
    const std::int32_t a = b.Vertex({-0.5f, -0.5f, 0}, back, {0, 0});
    const std::int32_t c = b.Vertex({0.5f, -0.5f, 0}, back, {1, 0});
    const std::int32_t d = b.Vertex({0.5f, 0.5f, 0}, back, {1, 1});
    const std::int32_t e = b.Vertex({-0.5f, 0.5f, 0}, back, {0, 1});
    b.Quad(a, c, d, e);
}

}  // namespace

void BuildPrimitive(PrimitiveType type, std::vector<Vector3>& vertices, std::vector<Vector3>& normals,
                    std::vector<Vector2>& uv, std::vector<std::int32_t>& triangles, int detail) {
    Builder b{vertices, normals, uv, triangles};
    // Keeps the table lookups in range: -1 becomes 0 and 5 becomes 2. Cube, Plane and QuadShape
    // ignore the facet counts.
    detail = detail < 0 ? 0 : detail > 2 ? 2 : detail;
    b.segments = kSegmentsAt[detail];
    b.rings = kRingsAt[detail];
    switch (type) {
        case PrimitiveType::Cube:
            Cube(b);
            break;
        case PrimitiveType::Sphere:
            RoundBody(b, 0.0f);
            break;
        case PrimitiveType::Capsule:
            RoundBody(b, 0.5f);
            break;
        case PrimitiveType::Cylinder:
            Cylinder(b);
            break;
        case PrimitiveType::Plane:
            Plane(b);
            break;
        case PrimitiveType::Quad:
            QuadShape(b);
            break;
    }
}

}  // namespace platform::render_detail
