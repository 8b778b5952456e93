#pragma once
// Spawner: holds an object template for content to refer to; it spawns nothing by itself.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace Game::Utility {

class Spawner : public platform::Behaviour {
public:
    void Serialize(platform::Archive& archive) override {
        platform::Behaviour::Serialize(archive);
        archive.Field("objToSpawn", objToSpawn);
    }

    platform::Ref<platform::GameObject> objToSpawn;
};

}  // namespace Game::Utility
