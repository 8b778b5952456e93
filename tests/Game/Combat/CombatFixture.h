#pragma once
// Shared fixture of the combat suites: a test engine with physics, every combat type registered (so
// pools can copy templates), and small builders for units, pools and recorded events.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Game/GameTypes.h"
#include "Game/AI/TargetSearcher.h"
#include "Game/ObjectPoolingSystem/PoolSO.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/reflect/TypeRegistry.h"
#include "tests/support/TestEngine.h"

namespace combat_test {

inline void RegisterTypes() { Game::RegisterAllTypes(platform::TypeRegistry::Global()); }

// An ordered record of raised events, as "name" or "name(value)".
class EventLog {
public:
    void Add(std::string entry) { entries_.push_back(std::move(entry)); }
    void Add(const std::string& name, float value) { entries_.push_back(Format(name, value)); }
    static std::string Format(const std::string& name, float value) {
        char text[64];
        std::snprintf(text, sizeof text, "%s(%g)", name.c_str(), static_cast<double>(value));
        return text;
    }
    const std::vector<std::string>& entries() const { return entries_; }
    std::size_t Count(const std::string& name) const {
        std::size_t n = 0;
        for (const auto& e : entries_) n += e == name || e.rfind(name + "(", 0) == 0;
        return n;
    }
    void Clear() { entries_.clear(); }

private:
    std::vector<std::string> entries_;
};

class CombatTest : public platform::testing::EngineTest {
protected:
    CombatTest() {
        RegisterTypes();
        physics_ = &engine().AddSystem<platform::PhysicsSystem>();
    }

    platform::PhysicsSystem& physics() { return *physics_; }

    // An object that stays inactive until Activate(), so fields can be set before Awake runs.
    platform::GameObject& CreateInactive(std::string name, platform::Transform* parent = nullptr) {
        platform::GameObject& g = CreateObject(std::move(name), parent);
        g.SetActive(false);
        return g;
    }

    // A template: an object of no scene, never awake; kept alive by the fixture.
    platform::GameObject& CreateTemplate(std::string name) {
        templates_.push_back(platform::GameObject::CreateDetached(std::move(name)));
        return *templates_.back();
    }

    // A pool of `amount` copies of the template's PoolableObject, filled under a fresh container.
    template <class P>
    Game::ObjectPoolingSystem::PoolSO& CreatePool(P& poolable, int amount, std::string name = "pool") {
        auto& pool = engine().CreateAsset<Game::ObjectPoolingSystem::PoolSO>();
        pool.name(name);
        pool.m_poolableObject = &poolable;
        pool.m_maxAmount = amount;
        platform::GameObject& container = CreateObject(name + " container");
        pool.Initialize(&container.transform());
        return pool;
    }

    // A searcher on `host` with its aim and default transforms as children, line of sight off.
    Game::AI::TargetSearcher& CreateSearcher(platform::GameObject& host, float radius, std::int32_t mask) {
        const bool wasActive = host.activeSelf();
        host.SetActive(false);
        platform::GameObject& aim = CreateObject("aim", &host.transform());
        platform::GameObject& rest = CreateObject("rest", &host.transform());
        auto& searcher = host.AddComponent<Game::AI::TargetSearcher>();
        searcher.targetPositionReference = platform::Ref<platform::Transform>(&aim.transform());
        searcher.defaultTargetPositionReference = platform::Ref<platform::Transform>(&rest.transform());
        searcher._targetDetectionRadius = radius;
        searcher._targetLayerMask.value = mask;
        searcher.rayCast.enabled = false;
        host.SetActive(wasActive);
        return searcher;
    }

private:
    platform::PhysicsSystem* physics_ = nullptr;
    std::vector<std::unique_ptr<platform::GameObject>> templates_;
};

}  // namespace combat_test
