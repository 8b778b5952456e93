/*
 * Passes fill and empty requests on to a list of pool assets, with one switch each for doing so on
 * creation and on destruction. A pool already in the requested state ignores the call, so repeats
 * do no harm.
 */
#include "Game/ObjectPoolingSystem/PoolInitalizer.h"

#include "Game/ObjectPoolingSystem/PoolSO.h"

namespace Game::ObjectPoolingSystem {

void PoolInitalizer::Initialize() {
    // A null container is passed on as it is: each pool not yet initialized then logs an error and
    // stays unfilled.
    platform::Transform* where = container.value().get();
    for (const auto& pool : m_pools)
        if (PoolSO* p = pool.get()) p->Initialize(where);
}

void PoolInitalizer::Terminate() {
    for (const auto& pool : m_pools)
        if (PoolSO* p = pool.get()) p->Terminate();
}

void PoolInitalizer::Reset() { container = TransformReference(platform::Ref<platform::Transform>(transform())); }

void PoolInitalizer::Awake() {
    if (m_intializeOnAwake) Initialize();
}

void PoolInitalizer::OnDestroy() {
    if (m_terminateOnDestroy) Terminate();
}

void PoolInitalizer::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("m_intializeOnAwake", m_intializeOnAwake);
    archive.Field("m_terminateOnDestroy", m_terminateOnDestroy);
    archive.Field("container", container);
    archive.Field("m_pools", m_pools);
}

}  // namespace Game::ObjectPoolingSystem
