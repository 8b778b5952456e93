#pragma once
// A test engine with physics and the collider interaction types registered, and builders for the
// small scenes the contact tests need: trigger volumes, solid blocks and kinematic probes that the
// test moves in and out.
#include <string>

#include "Game/PhysicsSystem/PhysicsSystemTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RegisterPhysicsTypes.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/reflect/TypeRegistry.h"
#include "tests/support/TestEngine.h"

namespace physics_test {

class PhysicsScene : public platform::testing::EngineTest {
protected:
    PhysicsScene() {
        auto& registry = platform::TypeRegistry::Global();
        platform::RegisterCoreTypes(registry);
        platform::RegisterPhysicsTypes(registry);
        Game::PhysicsSystem::RegisterPhysicsSystemTypes(registry);
        engine().AddSystem<platform::PhysicsSystem>();
    }

    // An inactive object at `position`, so components can be configured before they wake.
    platform::GameObject& CreateAt(std::string name, const platform::Vector3& position, int layer = 0,
                                   std::string tag = "Untagged") {
        platform::GameObject& g = CreateObject(std::move(name));
        g.SetActive(false);
        g.transform().position(position);
        g.layer(layer);
        g.tag(std::move(tag));
        return g;
    }

    // A static box trigger of edge `size` at `position`.
    platform::GameObject& CreateTriggerVolume(const platform::Vector3& position, float size = 4.0f) {
        platform::GameObject& g = CreateAt("volume", position);
        auto& box = g.AddComponent<platform::BoxCollider>();
        box.size({size, size, size});
        box.isTrigger(true);
        return g;
    }

    // A small kinematic sphere (a rigid body on one side lets trigger pairs report).
    platform::GameObject& CreateProbe(std::string name, const platform::Vector3& position, int layer = 0,
                                      std::string tag = "Untagged") {
        platform::GameObject& g = CreateAt(std::move(name), position, layer, std::move(tag));
        g.AddComponent<platform::SphereCollider>().radius(0.5f);
        g.AddComponent<platform::Rigidbody>().isKinematic(true);
        g.SetActive(true);
        return g;
    }

    static void MoveTo(platform::GameObject& g, const platform::Vector3& position) {
        g.transform().position(position);
    }
};

}  // namespace physics_test
