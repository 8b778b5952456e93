#pragma once
// Surface: tells what a collider's object is made of, by naming its SurfaceDataSO. Hit effects are
// chosen by this asset's identity.
#include "Game/SurfaceSystem/SurfaceDataSO.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Game::SurfaceSystem {

class Surface : public platform::Behaviour {
public:
    SurfaceDataSO* data() const { return m_data.get(); }

    void Serialize(platform::Archive& archive) override;

    platform::Ref<SurfaceDataSO> m_data;
};

}  // namespace Game::SurfaceSystem
