/*
 * Makes the shared primitive meshes on demand and keeps a mesh's arrays consistent with each
 * other. The primitive getters fill static caches of raw pointers through MakePrimitive, one cache
 * for full detail and one for the coarse levels. The vertex and triangle setters and the load hook
 * all pass through DropInvalid, which checks indices against the current vertex count, so vertices
 * must be set before the triangles that use them.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "platform/core/Archive.h"
#include "platform/render/internal/PrimitiveMeshes.h"

namespace platform {

std::span<const EnumEntry> EnumEntries(PrimitiveType*) {
    static constexpr EnumEntry e[] = {{"Sphere", 0}, {"Capsule", 1}, {"Cylinder", 2},
                                      {"Cube", 3},   {"Plane", 4},   {"Quad", 5}};
    return e;
}

std::string_view Mesh::PrimitiveName(PrimitiveType type) {
    for (const EnumEntry& e : EnumEntries(static_cast<PrimitiveType*>(nullptr)))
        if (e.value == int(type)) return e.name;
    return {};
}

Mesh& Mesh::GetPrimitive(PrimitiveType type) {
    // Made once and never freed: every engine of the process shares them.
    static std::array<Mesh*, 6> made{};
    const auto index = static_cast<std::size_t>(type);
    // A negative value turns into a huge index in the unsigned cast, so this one test covers both
    // ends of the range and falls back to the cube.
    if (index >= made.size()) return GetPrimitive(PrimitiveType::Cube);
    if (!made[index]) made[index] = MakePrimitive(type, 0);
    return *made[index];
}

Mesh& Mesh::GetCoarsePrimitive(PrimitiveType type, int level) {
    if ((type != PrimitiveType::Sphere && type != PrimitiveType::Capsule &&
         type != PrimitiveType::Cylinder) ||
        level < 1)
        return GetPrimitive(type);
    level = level > 2 ? 2 : level;
    static std::array<Mesh*, 6> made{};
    // Sphere 0, Capsule 1, Cylinder 2, at level 1 then 2.
    const auto index = static_cast<std::size_t>(type) + 3 * static_cast<std::size_t>(level - 1);
    // Cylinder at level 2 gives 2 + 3 * 1 = 5, the last slot; the clamp above keeps the index
    // inside the array.
    if (!made[index]) made[index] = MakePrimitive(type, level);
    return *made[index];
}

Mesh* Mesh::MakePrimitive(PrimitiveType type, int level) {
    auto* mesh = new Mesh();
    render_detail::BuildPrimitive(type, mesh->vertices_, mesh->normals_, mesh->uv_, mesh->triangles_, level);
    mesh->primitive_ = type;
    mesh->name(std::string(PrimitiveName(type)));
    mesh->hideFlags(HideFlags(61));
    // The builder fills the arrays directly, past the setters, so the bounds have to be computed
    // here.
    mesh->RecalculateBounds();
    return mesh;
}

Mesh* Mesh::FindPrimitive(std::string_view name) {
    for (const EnumEntry& e : EnumEntries(static_cast<PrimitiveType*>(nullptr)))
        if (e.name == name) return &GetPrimitive(static_cast<PrimitiveType>(e.value));
    return nullptr;
}

void Mesh::vertices(std::vector<Vector3> v) {
    vertices_ = std::move(v);
    DropInvalid();
    RecalculateBounds();
}

void Mesh::triangles(std::vector<std::int32_t> indices) {
    triangles_ = std::move(indices);
    DropInvalid();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    // Seeded from a real vertex, not zero, so a mesh away from the origin does not get a box
    // stretched to it.
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const Vector3& v : vertices_) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
}

// Compacts the list in place: `out` never passes `i`, so no unread index is overwritten. With 3
// vertices, 0 1 2 0 1 7 keeps only the first triple and shrinks to 3 entries. One or two leftover
// indices at the end are cut off too.
void Mesh::DropInvalid() {
    const auto n = static_cast<std::int32_t>(vertices_.size());
    std::size_t out = 0;
    for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        const std::int32_t a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        triangles_[out++] = a;
        triangles_[out++] = b;
        triangles_[out++] = c;
    }
    triangles_.resize(out);
    if (!normals_.empty() && normals_.size() != vertices_.size()) normals_.clear();
    if (!uv_.empty() && uv_.size() != vertices_.size()) uv_.clear();
}

void Mesh::Serialize(Archive& ar) {
    DataAsset::Serialize(ar);
    ar.Field("vertices", vertices_);
    ar.Field("normals", normals_);
    ar.Field("uv", uv_);
    ar.Field("triangles", triangles_);
}

void Mesh::OnAfterLoad() {
    DropInvalid();
    RecalculateBounds();
}

}  // namespace platform
