#pragma once
// A test engine with physics and navigation and the AI types registered, and builders for small
// scenes: combat targets (a collider and an aim point), walls, and a walkable floor.
#include <string>
#include <vector>

#include "Game/AI/AITypes.h"
#include "Game/Combat/ICombatTarget.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavMeshSourceMesh.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/navigation/NavigationTypes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RegisterPhysicsTypes.h"
#include "platform/physics/SphereCollider.h"
#include "platform/reflect/TypeRegistry.h"
#include "tests/support/TestEngine.h"

namespace ai_test {

constexpr int kTargetLayer = 8;
constexpr int kWallLayer = 10;

// A combat target with a settable aim point (local offset) and attackable flag.
class AimPoint : public platform::Behaviour, public Game::Combat::ICombatTarget {
public:
    platform::Vector3 position() const override { return transform().TransformPoint(offset); }
    bool canBeAttacked() const override { return attackable; }
    platform::Vector3 offset{0, 1, 0};
    bool attackable = true;
};

class AIScene : public platform::testing::EngineTest {
protected:
    AIScene() {
        auto& registry = platform::TypeRegistry::Global();
        platform::RegisterCoreTypes(registry);
        platform::RegisterPhysicsTypes(registry);
        platform::RegisterNavigationTypes(registry);
        Game::AI::RegisterAITypes(registry);
        engine().AddSystem<platform::PhysicsSystem>();
        navigation = &engine().AddSystem<platform::NavigationSystem>();
    }

    // An inactive object at `position`, so components can be configured before they wake.
    platform::GameObject& CreateAt(std::string name, const platform::Vector3& position, int layer = 0,
                                   platform::Transform* parent = nullptr) {
        platform::GameObject& g = CreateObject(std::move(name), parent);
        g.SetActive(false);
        g.transform().position(position);
        g.layer(layer);
        return g;
    }

    // A sphere collider on the target layer carrying an aim point one unit above its origin.
    AimPoint& CreateTarget(std::string name, const platform::Vector3& position) {
        platform::GameObject& g = CreateAt(std::move(name), position, kTargetLayer);
        g.AddComponent<platform::SphereCollider>().radius(0.5f);
        AimPoint& aim = g.AddComponent<AimPoint>();
        g.SetActive(true);
        return aim;
    }

    platform::GameObject& CreateWall(const platform::Vector3& position, const platform::Vector3& size) {
        platform::GameObject& g = CreateAt("wall", position, kWallLayer);
        g.AddComponent<platform::BoxCollider>().size(size);
        g.SetActive(true);
        return g;
    }

    // A flat walkable quad at height 0 from (x0, z0) to (x1, z1), built into the mesh at once.
    void CreateFloor(float x0, float z0, float x1, float z1) {
        platform::GameObject& g = CreateObject("floor");
        auto& mesh = g.AddComponent<platform::NavMeshSourceMesh>();
        mesh.SetMesh({{x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}}, {0, 1, 2, 0, 2, 3});
        navigation->Rebuild();
    }

    platform::NavigationSystem* navigation = nullptr;
};

}  // namespace ai_test
