#pragma once
// The mesh field shared by the renderers that draw a mesh: its content form and its world bounds.
#include "platform/core/Ref.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/Mesh.h"

namespace platform {
class Archive;
class Transform;
}  // namespace platform

namespace platform::render_detail {

// "mesh": a primitive's name, or "meshAsset": a reference to a mesh asset. Throws on an unknown name, so
// the loader reports it at the component's fields.
void SerializeMeshField(Archive& archive, Ref<Mesh>& mesh);
// The mesh's bounds moved into world space (a point at the object's position without a mesh).
Bounds WorldBounds(const Transform& transform, const Mesh* mesh);

}  // namespace platform::render_detail
