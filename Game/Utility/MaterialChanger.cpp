/*
 * Swaps materials by taking each renderer's list, replacing the chosen slots in a local copy and
 * handing the whole list back.
 */
#include "Game/Utility/MaterialChanger.h"

#include "platform/core/Archive.h"

namespace Game::Utility {

void MaterialChanger::Change() {
    for (const platform::Ref<platform::Renderer>& ref : renderers) {
        platform::Renderer* renderer = ref.get();
        if (!renderer) continue;
        std::vector<platform::Ref<platform::Material>> materials = renderer->sharedMaterials();
        // With two materials and indexes 0, 2 and -1, only slot 0 changes; a repeated index just
        // writes the same material again.
        for (const std::int32_t index : indexes) {
            if (index < 0 || static_cast<std::size_t>(index) >= materials.size()) continue;
            materials[static_cast<std::size_t>(index)] = newMaterial;
        }
        renderer->sharedMaterials(std::move(materials));
    }
}

// Goes through the virtual Change(), so a subclass's override runs with the new material already
// stored.
void MaterialChanger::Change(platform::Material* material) {
    newMaterial = material;
    Change();
}

void MaterialChanger::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("newMaterial", newMaterial);
    archive.Field("renderers", renderers);
    archive.Field("indexes", indexes);
}

}  // namespace Game::Utility
