#pragma once
// Mesh: triangle geometry drawn by mesh renderers.
//
// Vertices with optional per-vertex normals and texture coordinates, and a triangle list of indices.
// Triangles are wound so that cross(b - a, c - a) points out of the front face (clockwise as seen from
// the front on screen, the convention of a Y-up, Z-forward, X-right world). `bounds` is in the mesh's
// own space and is recomputed by RecalculateBounds (the setters and loading do it).
//
// The primitive shapes are made once per process and shared: Cube (1 x 1 x 1), Sphere (radius 0.5),
// Capsule (radius 0.5, height 2 along Y), Cylinder (radius 0.5, height 2 along Y), Plane (10 x 10 in XZ,
// facing +Y, 10 x 10 cells) and Quad (1 x 1 in XY, facing -Z), all centred on the origin. Content names
// them by these names. GetCoarsePrimitive(type, level) is the same shape and size with fewer facets
// (level 1: a quarter, level 2: an eighth; round shapes only, the flat ones are their own coarse form),
// for backends to draw where a shape covers few pixels; content never names it.
//
// Loaded meshes drop triangles whose indices are out of range, and drop normals and texture coordinates
// whose count does not match the vertices.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/DataAsset.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsTypes.h"

namespace platform {

enum class PrimitiveType : std::int32_t {
    Sphere = 0,
    Capsule = 1,
    Cylinder = 2,
    Cube = 3,
    Plane = 4,
    Quad = 5
};
std::span<const EnumEntry> EnumEntries(PrimitiveType*);

class Mesh : public DataAsset {
public:
    Mesh() = default;

    // The shared primitive mesh of a shape (made on first use, lives for the process).
    static Mesh& GetPrimitive(PrimitiveType type);
    static Mesh& GetCoarsePrimitive(PrimitiveType type, int level = 1);
    // The primitive named `name` ("Cube", "Sphere", ...), or null when there is none by that name.
    static Mesh* FindPrimitive(std::string_view name);
    static std::string_view PrimitiveName(PrimitiveType type);

    const std::vector<Vector3>& vertices() const { return vertices_; }
    void vertices(std::vector<Vector3> v);
    const std::vector<Vector3>& normals() const { return normals_; }
    void normals(std::vector<Vector3> n) { normals_ = std::move(n); }
    const std::vector<Vector2>& uv() const { return uv_; }
    void uv(std::vector<Vector2> t) { uv_ = std::move(t); }
    const std::vector<std::int32_t>& triangles() const { return triangles_; }
    // Drops triangles that name a missing vertex.
    void triangles(std::vector<std::int32_t> indices);
    int vertexCount() const { return int(vertices_.size()); }
    int triangleCount() const { return int(triangles_.size() / 3); }

    const Bounds& bounds() const { return bounds_; }
    void RecalculateBounds();
    // The shape this mesh is, when it is one of the shared primitives.
    std::optional<PrimitiveType> primitiveType() const { return primitive_; }

    void Serialize(Archive& archive) override;
    void OnAfterLoad() override;

private:
    // A shared primitive at a detail level (0 = full); made once per process and never freed.
    static Mesh* MakePrimitive(PrimitiveType type, int level);
    void DropInvalid();

    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<std::int32_t> triangles_;
    Bounds bounds_;
    std::optional<PrimitiveType> primitive_;
};

}  // namespace platform
