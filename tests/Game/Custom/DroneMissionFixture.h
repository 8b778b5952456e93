/*
 * Builds drones, guns, squad units and indicator pools in code, so that a suite can compose a
 * mission without authored content. Drones and units are returned inactive: a test fills in their
 * fields and lists, and Wake then activates the object with all of that in place. The guns of a
 * drone are its children, so they wait for the same moment. Tests drive the fire button through
 * the shared scripted input and read shots from the shared muzzle list, which grows in the order
 * the guns are made.
 */
#pragma once
// Fixture of the drone mission suites: every type registered, physics, scripted input, and builders
// for a drone with weapons, squad units with health and disarmable parts, and indicator pools.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game/Combat/CombatTarget.h"
#include "Game/Combat/Health.h"
#include "Game/Custom/PlayerDrone.h"
#include "Game/Custom/SquadUnit.h"
#include "Game/GameTypes.h"
#include "Game/ObjectPoolingSystem/PoolSO.h"
#include "Game/ObjectPoolingSystem/PoolableObjectBehaviour.h"
#include "Game/ProjectileSystem/ProjectileSpawner.h"
#include "Game/UI/FillerUI.h"
#include "Game/UI/IndicatorUI.h"
#include "Game/WeaponSystem/AIWeapon.h"
#include "Game/WeaponSystem/ShootingWeapon.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/reflect/TypeRegistry.h"
#include "tests/support/TestEngine.h"

namespace drone_test {

using namespace platform;
using Game::Combat::Health;
using Game::Custom::PlayerDrone;
using Game::Custom::SquadUnit;
using Game::Custom::SquadUnitType;
using Game::WeaponSystem::FireMode;
using Game::WeaponSystem::ShootingWeapon;

// A muzzle that only counts its shots.
class CountingSpawner : public Game::ProjectileSystem::ProjectileSpawner {
public:
    // The base version is not called, so no projectile is needed and the count is exactly the
    // number of calls.
    void Fire() override { ++fired; }
    int fired = 0;
};

// A bar that only records where it is heading.
class RecordingFiller : public Game::UI::FillerUI {
protected:
    void UpdateUI() override {}
};

// Filled in by position, so the field order is part of its use: GunSetup{FireMode::SingleShot, 4}
// means four bullets, no delay between shots and a 1 s reload.
struct GunSetup {
    FireMode mode = FireMode::Continous;
    int maxBullets = 30;
    float fireDelay = 0.0f;
    float reloadTime = 1.0f;
};

class DroneMissionTest : public platform::testing::EngineTest {
protected:
    DroneMissionTest() {
        // The registry is global while this constructor runs for each test, so registering has to
        // stand being repeated.
        Game::RegisterAllTypes(TypeRegistry::Global());
        TypeRegistry::Global().Register<RecordingFiller, Game::UI::FillerUI>("DroneTest.RecordingFiller");
        engine().AddSystem<PhysicsSystem>();
        InputSystem::Install(engine()).SetSource(&input);
    }

    GameObject& CreateInactive(std::string name, Transform* parent = nullptr) {
        GameObject& g = CreateObject(std::move(name), parent);
        g.SetActive(false);
        return g;
    }

    ShootingWeapon& MakeGun(Transform& parent, const GunSetup& s = {}) {
        GameObject& g = CreateObject("gun", &parent);
        auto& w = g.AddComponent<ShootingWeapon>();
        w.fireMode = s.mode;
        w.maxBullets = s.maxBullets;
        w.fireDelay = s.fireDelay;
        w.reloadTime = s.reloadTime;
        auto& muzzle = CreateObject("muzzle", &g.transform()).AddComponent<CountingSpawner>();
        w._projectileSpawners.emplace_back(&muzzle);
        // Entries stay listed after their gun is destroyed, so a test that builds several drones
        // in turn must read back(), the newest, and leave the older pointers alone.
        muzzles.push_back(&muzzle);
        return w;
    }

    // A drone object left inactive so that tests can configure it; Wake() creates it.
    PlayerDrone& MakeDrone(std::vector<GunSetup> guns = {GunSetup{}}) {
        GameObject& g = CreateInactive("Drone");
        auto& drone = g.AddComponent<PlayerDrone>();
        for (const GunSetup& s : guns) drone.weapons.emplace_back(&MakeGun(g.transform(), s));
        auto& hp = g.AddComponent<Health>();
        hp.m_maxHealth = 100.0f;
        drone.health = Ref<Health>(&hp);
        return drone;
    }

    static void Wake(Component& c) { c.gameObject().SetActive(true); }

    // A unit with health on a child (as models usually carry it) and a combat target.
    SquadUnit& MakeUnit(std::string name, SquadUnitType type, bool ally, float maxHealth = 10.0f,
                        bool withHealth = true) {
        GameObject& g = CreateInactive(std::move(name));
        auto& unit = g.AddComponent<SquadUnit>();
        unit.type = type;
        unit.isPlayerSquad = ally;
        g.AddComponent<Game::Combat::CombatTarget>();
        if (withHealth) {
            GameObject& body = CreateObject("body", &g.transform());
            body.AddComponent<Health>().m_maxHealth = maxHealth;
        }
        return unit;
    }

    // MakeUnit leaves the health reference unset and the unit finds the Health on its child when
    // it is created, so call this after Wake and not on a unit built without health.
    static Health& HealthOf(SquadUnit& unit) { return *unit.health.get(); }
    // Goes through Damage with far more than the default 10 health, so death takes the same path
    // as a hit in a mission.
    static void Kill(SquadUnit& unit) { HealthOf(unit).Damage(1e6f); }

    // A pool of indicators: each carries an IndicatorUI and, on a child, a health bar.
    Game::ObjectPoolingSystem::PoolSO& MakeIndicatorPool(std::string name, int size, bool withBar = true) {
        auto templ = GameObject::CreateDetached(name);
        auto& poolable = templ->AddComponent<Game::ObjectPoolingSystem::PoolableObjectBehaviour>();
        templ->AddComponent<Game::UI::IndicatorUI>();
        if (withBar) {
            auto bar = GameObject::CreateDetached("bar");
            bar->AddComponent<RecordingFiller>();
            templ->AddChild(std::move(bar));
        }
        auto& pool = engine().CreateAsset<Game::ObjectPoolingSystem::PoolSO>();
        pool.m_poolableObject = Ref<Game::ObjectPoolingSystem::PoolableObject>(&poolable);
        pool.m_maxAmount = size;
        pool.Initialize(&CreateObject(name + " container").transform());
        // The pool was given only a Ref to a component of the template, so the fixture keeps the
        // template alive. Moving the pointer leaves the object where it is, so that Ref stays
        // valid.
        templates.push_back(std::move(templ));
        return pool;
    }

    ScriptedInputSource input;
    std::vector<CountingSpawner*> muzzles;
    std::vector<std::unique_ptr<GameObject>> templates;
};

}  // namespace drone_test
