#pragma once
// Skybox: the sky material a camera on the same object clears to (when its clear mode is Skybox), and
// FlareLayer: marks a camera that draws lens flares. Both are data for the backend.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"

namespace platform {

class Skybox : public Behaviour {
public:
    Material* material() const { return material_.get(); }
    void material(Material* m) { material_ = m; }
    void Serialize(Archive& archive) override;

private:
    Ref<Material> material_;
};

class FlareLayer : public Behaviour {};

}  // namespace platform
