#pragma once
// MaterialChanger: puts `newMaterial` into the listed material slots of every listed renderer. A slot
// outside a renderer's material list (beyond its end, or negative) is skipped for that renderer only;
// a missing renderer is skipped. Change(material) stores the material first.
#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace Game::Utility {

class MaterialChanger : public platform::Behaviour {
public:
    virtual void Change();
    void Change(platform::Material* material);

    void Serialize(platform::Archive& archive) override;

    platform::Ref<platform::Material> newMaterial;
    std::vector<platform::Ref<platform::Renderer>> renderers;
    std::vector<std::int32_t> indexes;
};

}  // namespace Game::Utility
