#pragma once
// Fills its pools when its scene starts (on creation) and empties them when it is destroyed.
#include <vector>

#include "Game/References.h"
#include "platform/core/Archive.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Game::ObjectPoolingSystem {

class PoolSO;

class PoolInitalizer : public platform::Behaviour {
public:
    // Each pool of m_pools in order: Initialize(container) / Terminate().
    void Initialize();
    void Terminate();

    // What the authoring tool does on reset: the container becomes this object's own transform.
    void Reset();

    void Awake() override;
    void OnDestroy() override;

    void Serialize(platform::Archive& archive) override;

    bool m_intializeOnAwake = true;
    bool m_terminateOnDestroy = true;
    TransformReference container;
    std::vector<platform::Ref<PoolSO>> m_pools;
};

}  // namespace Game::ObjectPoolingSystem
