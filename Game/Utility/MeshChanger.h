#pragma once
// MeshChanger: sets the mesh of a mesh renderer (the engine's mesh holder) to `newMesh`. Change(mesh)
// stores the mesh first; ChangeRandom picks one from a mesh collection (an empty or missing collection
// changes nothing). Without an authored renderer the first one on this object or below it is used.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace Game {
class MeshCollectionBehaviour;
}

namespace Game::Utility {

class MeshChanger : public platform::Behaviour {
public:
    void Awake() override;

    void Change();
    void Change(platform::Mesh* mesh);
    void ChangeRandom(MeshCollectionBehaviour* meshes);

    void Serialize(platform::Archive& archive) override;

    platform::Ref<platform::Mesh> newMesh;
    platform::Ref<platform::MeshRenderer> meshFilter;
};

}  // namespace Game::Utility
