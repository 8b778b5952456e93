#pragma once
// Pool test helpers: a pooled test type that records what happens to it, a recorder that bindable
// events can call, and a fixture that builds templates and pools.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game/FoundationTypes.h"
#include "Game/ObjectPoolingSystem/ObjectPoolingTypes.h"
#include "Game/ObjectPoolingSystem/PoolSO.h"
#include "Game/ObjectPoolingSystem/PoolableObject.h"
#include "Game/ObjectPoolingSystem/PoolableObjectBehaviour.h"
#include "platform/core/Archive.h"
#include "platform/core/Engine.h"
#include "platform/reflect/BindableEvent.h"
#include "platform/reflect/TypeRegistry.h"
#include "tests/support/TestEngine.h"

namespace pooltest {

// Counts its hand-outs and returns, and remembers where it stood when it was last enabled.
class Shell : public Game::ObjectPoolingSystem::PoolableObject {
public:
    void OnEnable() override { enabledAt = transform().position(); }
    int spawned = 0;
    int dumped = 0;
    platform::Vector3 enabledAt{0, 0, 0};

protected:
    void OnSpawned() override { ++spawned; }
    void OnDumped() override { ++dumped; }
};

// A target for authored listeners.
class Recorder : public platform::Behaviour {
public:
    void Spawned() { ++spawned; }
    void Dumped() { ++dumped; }
    int spawned = 0;
    int dumped = 0;
};

// Something content can press.
class Button : public platform::Behaviour {
public:
    void Serialize(platform::Archive& ar) override {
        Behaviour::Serialize(ar);
        ar.Field("onPressed", onPressed);
    }
    platform::VoidBindableEvent onPressed;
};

inline void RegisterPoolTestTypes() {
    auto& r = platform::TypeRegistry::Global();
    platform::RegisterCoreTypes(r);
    Game::RegisterFoundationTypes(r);
    Game::ObjectPoolingSystem::RegisterObjectPoolingTypes(r);
    r.Register<Shell, Game::ObjectPoolingSystem::PoolableObject>("PoolTest.Shell");
    r.Register<Recorder, platform::Behaviour>("PoolTest.Recorder")
        .Method<&Recorder::Spawned>("Spawned")
        .Method<&Recorder::Dumped>("Dumped");
    r.Register<Button, platform::Behaviour>("PoolTest.Button");
}

class PoolTest : public platform::testing::EngineTest {
protected:
    PoolTest() { RegisterPoolTestTypes(); }

    // A template (an object of no scene) carrying a Shell.
    Shell& MakeShellTemplate(bool dumpOnDisable = false) {
        templates_.push_back(platform::GameObject::CreateDetached("Shell"));
        auto& shell = templates_.back()->AddComponent<Shell>();
        shell.dumpOnDisable = dumpOnDisable;
        return shell;
    }

    Game::ObjectPoolingSystem::PoolSO& MakePool(Game::ObjectPoolingSystem::PoolableObject& original, int maxAmount) {
        auto& pool = engine().CreateAsset<Game::ObjectPoolingSystem::PoolSO>();
        pool.name("pool");
        pool.m_poolableObject = platform::Ref<Game::ObjectPoolingSystem::PoolableObject>(original);
        pool.m_maxAmount = maxAmount;
        return pool;
    }

    static Shell& ShellOf(platform::GameObject* spawned) { return *spawned->GetComponent<Shell>(); }

private:
    std::vector<std::unique_ptr<platform::GameObject>> templates_;
};

}  // namespace pooltest
