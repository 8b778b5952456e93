#pragma once
// A component listing meshes (the mesh changer picks from it). Component menu
// "Game/Collections/Mesh Collection".
#include "Game/BaseCollectionBehaviour.h"
#include "Game/RenderCollections.h"

namespace Game {

class MeshCollectionBehaviour
    : public BaseCollectionBehaviour<platform::Ref<platform::Mesh>, MeshCollection> {};

}  // namespace Game
