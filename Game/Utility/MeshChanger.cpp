/*
 * Every way of changing the mesh stores it in `newMesh` and then runs Change(), so that field
 * holds the last mesh requested even when no renderer is there to take it.
 */
#include "Game/Utility/MeshChanger.h"

#include "Game/MeshCollectionBehaviour.h"
#include "platform/core/Archive.h"
#include "platform/core/GameObject.h"

namespace Game::Utility {

void MeshChanger::Awake() {
    if (!meshFilter.held()) meshFilter = gameObject().GetComponentInChildren<platform::MeshRenderer>(true);
}

void MeshChanger::Change() {
    if (platform::MeshRenderer* holder = meshFilter.get()) holder->sharedMesh(newMesh.get());
}

void MeshChanger::Change(platform::Mesh* mesh) {
    newMesh = mesh;
    Change();
}

void MeshChanger::ChangeRandom(MeshCollectionBehaviour* meshes) {
    // Tested before `newMesh` is touched, so an empty collection keeps the earlier choice and
    // GetRandom is not asked to pick from nothing.
    if (!meshes || meshes->collection().items().empty()) return;
    newMesh = meshes->GetRandom();
    Change();
}

void MeshChanger::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("newMesh", newMesh);
    archive.Field("meshFilter", meshFilter);
}

}  // namespace Game::Utility
