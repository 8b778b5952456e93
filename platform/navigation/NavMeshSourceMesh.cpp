/*
 * Stores an authored triangle mesh and hands it to the navigation build. Setters on an active
 * component, and enabling or disabling it, only mark the navigation system for a rebuild. The
 * triangles are read later, when the system gathers geometry and calls AppendTo.
 */
#include "platform/navigation/NavMeshSourceMesh.h"

#include "platform/core/Archive.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshGeometry.h"
#include "platform/navigation/NavigationSystem.h"

namespace platform {

namespace {
void AskForRebuild() {
    if (NavigationSystem* system = NavigationSystem::Current()) system->RequestRebuild();
}
}  // namespace

void NavMeshSourceMesh::SetMesh(std::vector<Vector3> vertices, std::vector<std::int32_t> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    // While inactive the mesh contributes nothing, so no build is asked for; OnEnable asks once it
    // counts again.
    if (isActiveAndEnabled()) AskForRebuild();
}

void NavMeshSourceMesh::area(std::int32_t value) {
    area_ = value;
    if (isActiveAndEnabled()) AskForRebuild();
}

void NavMeshSourceMesh::solid(bool value) {
    solid_ = value;
    if (isActiveAndEnabled()) AskForRebuild();
}

void NavMeshSourceMesh::AppendTo(NavMeshGeometry& geometry) const {
    const Matrix4x4 toWorld = transform().localToWorldMatrix();
    std::vector<Vector3> world;
    world.reserve(vertices_.size());
    // The w of 1 makes the matrix apply its translation as well as rotation and scale.
    for (const Vector3& v : vertices_) world.emplace_back(toWorld * Vector4(v, 1.0f));
    geometry.AddTriangles(world, indices_, area_, solid_);
}

void NavMeshSourceMesh::Serialize(Archive& ar) {
    Behaviour::Serialize(ar);
    ar.Field("vertices", vertices_);
    ar.Field("indices", indices_);
    ar.Field("area", area_);
    ar.Field("solid", solid_);
}

void NavMeshSourceMesh::OnEnable() {
    AskForRebuild();
}
void NavMeshSourceMesh::OnDisable() {
    AskForRebuild();
}

}  // namespace platform
