#pragma once
// Fixture of the economy and selection suites: every game type registered, the in-memory store of a
// fresh engine, and builders for balances, an economy manager and components configured before their
// creation step.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "Game/EconomySystem/EconomyManager.h"
#include "Game/GameTypes.h"
#include "Game/PlayerPrefIntVariableSO.h"
#include "Game/UI/TextSetter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/Text.h"
#include "tests/support/TestEngine.h"

namespace economytest {

using namespace platform;
using Game::EconomySystem::EconomyManager;

class EconomyTest : public platform::testing::EngineTest {
protected:
    EconomyTest() { Game::RegisterAllTypes(TypeRegistry::Global()); }

    // A persisted balance under `key`, reading `defaultValue` until first written.
    Game::PlayerPrefIntVariableSO& MakeBalance(const std::string& key, std::int32_t defaultValue = 0) {
        auto& balance = engine().CreateAsset<Game::PlayerPrefIntVariableSO>();
        balance.SetValue(Game::PlayerPrefInt(key, defaultValue));
        return balance;
    }

    // An economy manager over the keys "coins", "gems" and "cash" with the given defaults.
    EconomyManager& MakeEconomy(std::int32_t coins = 0, std::int32_t gems = 0, std::int32_t cash = 0) {
        return Spawn<EconomyManager>("Economy", [&](EconomyManager& e) {
            e._coins = Ref<Game::PlayerPrefIntVariableSO>(MakeBalance("coins", coins));
            e._gems = Ref<Game::PlayerPrefIntVariableSO>(MakeBalance("gems", gems));
            e._cash = Ref<Game::PlayerPrefIntVariableSO>(MakeBalance("cash", cash));
        });
    }

    // Adds a T to a new inactive object, lets `configure` set its fields, then activates the object.
    template <class T, class F>
    T& Spawn(const char* name, F&& configure) {
        GameObject& go = CreateObject(name);
        go.SetActive(false);
        T& component = go.template AddComponent<T>();
        std::forward<F>(configure)(component);
        go.SetActive(true);
        return component;
    }

    // A text label with a TextSetter in front of it.
    Game::UI::TextSetter& MakeLabel(const char* name, const char* prefix = nullptr) {
        GameObject& go = CreateObject(name);
        go.AddComponent<Text>();
        auto& setter = go.AddComponent<Game::UI::TextSetter>();
        if (prefix) setter.prefix = Game::OptionalString(std::string(prefix));
        return setter;
    }

    static const std::string& TextOf(Game::UI::TextSetter& setter) { return setter.text()->text(); }
};

}  // namespace economytest
