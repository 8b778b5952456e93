#pragma once
// Shared helpers for the foundation value tests: an engine with the game's types registered, and a way
// to configure a component before its creation step runs.
#include <gtest/gtest.h>

#include <utility>

#include "Game/FoundationTypes.h"
#include "platform/core/Engine.h"
#include "platform/reflect/TypeRegistry.h"
#include "tests/support/TestEngine.h"

namespace foundationtest {

class FoundationTest : public platform::testing::EngineTest {
protected:
    FoundationTest() {
        platform::RegisterCoreTypes(platform::TypeRegistry::Global());
        Game::RegisterFoundationTypes(platform::TypeRegistry::Global());
    }

    // Adds a T to a new object, lets `configure` set its fields, then activates the object so that
    // Awake and OnEnable see the configured fields.
    template <class T, class F>
    T& Spawn(const char* name, F&& configure) {
        platform::GameObject& go = CreateObject(name);
        go.SetActive(false);
        T& component = go.template AddComponent<T>();
        std::forward<F>(configure)(component);
        go.SetActive(true);
        return component;
    }
};

}  // namespace foundationtest
