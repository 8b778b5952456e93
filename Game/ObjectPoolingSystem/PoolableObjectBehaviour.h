#pragma once
// A pooled object whose hand-out and return are wired in content through bindable events.
#include "Game/BindableEvents.h"
#include "Game/ObjectPoolingSystem/PoolableObject.h"

namespace Game::ObjectPoolingSystem {

class PoolableObjectBehaviour : public PoolableObject {
public:
    void Serialize(platform::Archive& archive) override {
        PoolableObject::Serialize(archive);
        archive.Field("onSpawned", onSpawned);
        archive.Field("onDumped", onDumped);
    }

    VoidBindableEvent onSpawned;
    VoidBindableEvent onDumped;

protected:
    void OnSpawned() override { onSpawned.Invoke(); }
    void OnDumped() override { onDumped.Invoke(); }
};

}  // namespace Game::ObjectPoolingSystem
