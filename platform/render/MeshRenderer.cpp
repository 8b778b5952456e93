/*
 * Gives both mesh renderers a world-space box worked out from their transform and mesh, and
 * serializes the base renderer's fields before the mesh field. Both classes go through the same
 * helpers.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/internal/MeshField.h"

namespace platform {

Bounds MeshRenderer::bounds() const {
    return render_detail::WorldBounds(transform(), mesh_.get());
}

void MeshRenderer::Serialize(Archive& ar) {
    Renderer::Serialize(ar);
    render_detail::SerializeMeshField(ar, mesh_);
}

Bounds SkinnedMeshRenderer::bounds() const {
    return render_detail::WorldBounds(transform(), mesh_.get());
}

void SkinnedMeshRenderer::Serialize(Archive& ar) {
    Renderer::Serialize(ar);
    render_detail::SerializeMeshField(ar, mesh_);
}

}  // namespace platform
