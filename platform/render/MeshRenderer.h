#pragma once
// MeshRenderer: draws a mesh with the renderer's materials at its object's transform. It also holds the
// mesh (there is no separate mesh holder component): `sharedMesh` is the same as `mesh`.
// SkinnedMeshRenderer: the same for a skinned mesh; headless it draws the mesh in its bind pose.
//
// Content gives the mesh either by a primitive's name ("mesh": "Cube"; see Mesh.h for the names) or as a
// reference to a mesh asset ("meshAsset": {"asset": "..."}). An unknown name fails the load with an
// error at the component's fields that names the field and the value.
#include "platform/core/Ref.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace platform {

class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;

    Mesh* mesh() const { return mesh_.get(); }
    void mesh(Mesh* m) { mesh_ = m; }
    Mesh* sharedMesh() const { return mesh_.get(); }
    void sharedMesh(Mesh* m) { mesh_ = m; }

    Bounds bounds() const override;
    Mesh* drawMesh() const override { return mesh_.get(); }

    void Serialize(Archive& archive) override;

private:
    Ref<Mesh> mesh_;
};

class SkinnedMeshRenderer : public Renderer {
public:
    SkinnedMeshRenderer() = default;

    Mesh* sharedMesh() const { return mesh_.get(); }
    void sharedMesh(Mesh* m) { mesh_ = m; }

    Bounds bounds() const override;
    Mesh* drawMesh() const override { return mesh_.get(); }

    void Serialize(Archive& archive) override;

private:
    Ref<Mesh> mesh_;
};

}  // namespace platform
