/*
 * Converts a mesh reference to and from its two content fields, and computes a world-space box
 * around a mesh. Reading with neither field given leaves the caller's reference as it was.
 */
#include "platform/render/internal/MeshField.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/Archive.h"
#include "platform/core/Transform.h"

namespace platform::render_detail {

void SerializeMeshField(Archive& ar, Ref<Mesh>& mesh) {
    std::string name;
    Ref<Mesh> asset;
    if (!ar.isReading() && mesh) {
        if (auto type = mesh->primitiveType())
            name = std::string(Mesh::PrimitiveName(*type));
        else
            asset = mesh;
    }
    // Both fields pass through the archive in either direction; when writing, at least one of them
    // is empty.
    ar.Field("mesh", name);
    ar.Field("meshAsset", asset);
    if (!ar.isReading()) return;
    if (!name.empty()) {
        Mesh* primitive = Mesh::FindPrimitive(name);
        if (!primitive)
            throw std::invalid_argument("\"mesh\": unknown mesh '" + name +
                                        "' (the primitive meshes are Cube, Sphere, Capsule, Cylinder, Plane "
                                        "and Quad; a mesh asset goes in \"meshAsset\")");
        if (asset.held()) throw std::invalid_argument("give either \"mesh\" or \"meshAsset\", not both");
        mesh = primitive;
    } else if (asset.held()) {
        mesh = asset;
    }
}

Bounds WorldBounds(const Transform& t, const Mesh* mesh) {
    if (!mesh) return {t.position(), Vector3(0)};
    const Matrix4x4 world = t.localToWorldMatrix();
    const Bounds& local = mesh->bounds();
    // w = 1 makes the matrix's translation apply to the centre.
    const Vector3 centre(world * Vector4(local.center, 1.0f));
    Vector3 extents(0);
    // Absolute values keep the box enclosing under rotation: local extents (1, 2, 3) turned 90
    // degrees about Y become (3, 2, 1).
    for (int axis = 0; axis < 3; ++axis)
        for (int col = 0; col < 3; ++col) extents[axis] += std::fabs(world[col][axis]) * local.extents[col];
    return {centre, extents};
}

}  // namespace platform::render_detail
