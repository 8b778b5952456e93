#pragma once
// Collections of render assets: materials and meshes.
#include "Game/Collection.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace Game {

class MaterialsCollection : public Collection<platform::Ref<platform::Material>> {
public:
    using Collection::Collection;
};

class MeshCollection : public Collection<platform::Ref<platform::Mesh>> {
public:
    using Collection::Collection;
};

}  // namespace Game
