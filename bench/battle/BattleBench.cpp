// A battle of N units that search and shoot, stepped at 50 frames (and physics steps) per second:
// milliseconds per frame and heap allocations per steady-state frame (operator new and the physics
// backend's own allocator both counted; the goal is 0).
//
// Two teams face each other 30 units apart in rows, with a metal wall behind each line and the ground
// below. Every unit carries a TargetSearcher (sphere search with line of sight, nearest first), an
// AIWeapon and a continuous ShootingWeapon firing straight pooled shells from its muzzle. A shell that
// strikes a unit spawns a pooled blast (area damage with falloff), one that strikes a wall pooled
// sparks; effects go back to their pools at the next physics step, when their trigger reports the
// ground. Units have health enough never to die, so every frame is a frame of the same battle.
//
// The warm-up's shot and hit counts, a checksum of the damage each unit took and one of where the
// units aim and where the pooled objects are after it are reported too: an optimisation that leaves
// the battle's outcome alone leaves them alone (bar float rounding).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "Game/GameTypes.h"
#include "Game/AI/TargetSearcher.h"
#include "Game/Combat/CombatTarget.h"
#include "Game/Combat/Health.h"
#include "Game/ObjectPoolingSystem/PoolSO.h"
#include "Game/ObjectPoolingSystem/PoolableObjectBehaviour.h"
#include "Game/PhysicsSystem/TriggerBehaviourEvents.h"
#include "Game/ProjectileSystem/Projectile.h"
#include "Game/ProjectileSystem/ProjectileHit.h"
#include "Game/ProjectileSystem/ProjectileSpawner.h"
#include "Game/SurfaceSystem/Surface.h"
#include "Game/WeaponSystem/AIWeapon.h"
#include "Game/WeaponSystem/HitEffectSpawner.h"
#include "Game/WeaponSystem/ShootingWeapon.h"
#include "bench/support/AllocationCounter.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsDiagnostics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/reflect/TypeRegistry.h"

namespace {

using Game::ObjectPoolingSystem::PoolableObjectBehaviour;
using Game::ObjectPoolingSystem::PoolSO;
using platform::GameObject;
using platform::Ref;
using platform::Transform;
using platform::Vector3;

// Units and their shells are on layers of their own: a shell takes its muzzle's layer, and a search
// for enemy units must not find the enemy's shells in flight.
constexpr int kTeamLayer[2] = {8, 9};
constexpr int kShellLayer[2] = {11, 12};
constexpr int kEffectLayer = 10;
constexpr float kLineDistance = 30.0f;
constexpr int kPerRow = 20;
// Shells fly straight from the muzzles, so the second team stands this far to the side of the first's
// lanes: less than a unit's radius (0.4) plus a shell's (0.1), or every shell only grazes its enemy.
constexpr float kLaneOffset = 0.25f;

void RegisterTypes() { Game::RegisterAllTypes(platform::TypeRegistry::Global()); }

class Battle {
public:
    explicit Battle(int units) {
        platform::Log::Stderr().minimum(platform::LogLevel::Error);
        RegisterTypes();
        engine_ = std::make_unique<platform::Engine>(&clock_);
        platform::Random::InitState(1);
        auto& physics = engine_->AddSystem<platform::PhysicsSystem>();
        for (int team = 0; team < 2; ++team) {
            physics.IgnoreLayerCollision(kShellLayer[team], kTeamLayer[team]);
            for (int other : kShellLayer) physics.IgnoreLayerCollision(kShellLayer[team], other);
        }
        for (int layer : {kTeamLayer[0], kTeamLayer[1], kShellLayer[0], kShellLayer[1], kEffectLayer})
            physics.IgnoreLayerCollision(kEffectLayer, layer);

        flesh_ = &engine_->CreateAsset<Game::SurfaceSystem::SurfaceDataSO>();
        metal_ = &engine_->CreateAsset<Game::SurfaceSystem::SurfaceDataSO>();
        Transform& container = engine_->CreateGameObject("Pools").transform();
        container_ = &container;
        blasts_ = &MakePool(MakeBlast(), 48, container);
        sparks_ = &MakePool(MakeSparks(), 48, container);
        for (int team = 0; team < 2; ++team) shells_[team] = &MakePool(MakeShell(), units * 2, container);

        GameObject& ground = engine_->CreateGameObject("Ground");
        ground.transform().position({0, -0.5f, kLineDistance / 2});
        ground.AddComponent<platform::BoxCollider>().size({200, 1, 200});
        for (int team = 0; team < 2; ++team) {
            GameObject& wall = engine_->CreateGameObject("Wall");
            wall.transform().position({0, 2, team == 0 ? -12.0f : kLineDistance + 12.0f});
            wall.AddComponent<platform::BoxCollider>().size({200, 4, 1});
            wall.AddComponent<Game::SurfaceSystem::Surface>().m_data = metal_;
        }
        for (int i = 0; i < units; ++i) MakeUnit(i % 2, i / 2);
        for (auto* w : weapons_) w->onFired.AddListener([this] { ++shots_; });
    }

    void Step() {
        clock_.Advance(0.02);
        engine_->Step();
    }
    std::int64_t shots() const { return shots_; }
    std::int64_t hits() const { return hits_; }
    double damageChecksum() const { return damageChecksum_; }
    // Weighted sums of the aim points and of the active pooled objects' positions.
    double aimChecksum() const {
        double sum = 0.0;
        for (std::size_t i = 0; i < aims_.size(); ++i) sum += Weighted(aims_[i]->position(), i);
        return sum;
    }
    double pooledChecksum() const {
        double sum = 0.0;
        for (int i = 0; i < container_->childCount(); ++i) {
            const Transform& t = container_->GetChild(i);
            if (t.gameObject().activeSelf()) sum += Weighted(t.position(), static_cast<std::size_t>(i));
        }
        return sum;
    }

private:
    PoolSO& MakePool(platform::Component& poolable, int amount, Transform& container) {
        auto& pool = engine_->CreateAsset<PoolSO>();
        pool.m_poolableObject = Ref<Game::ObjectPoolingSystem::PoolableObject>(
            dynamic_cast<Game::ObjectPoolingSystem::PoolableObject*>(&poolable));
        pool.m_maxAmount = amount;
        pool.Initialize(&container);
        return pool;
    }

    GameObject& Template(const char* name) {
        templates_.push_back(GameObject::CreateDetached(name));
        return *templates_.back();
    }

    // An effect that goes back to its pool when its trigger first reports something (the ground).
    template <class P>
    P& MakeEffect(const char* name) {
        GameObject& t = Template(name);
        t.layer(kEffectLayer);
        auto& poolable = t.AddComponent<P>();
        auto& sphere = t.AddComponent<platform::SphereCollider>();
        sphere.isTrigger(true);
        sphere.radius(2.5f);
        auto& body = t.AddComponent<platform::Rigidbody>();
        body.isKinematic(true);
        body.useGravity(false);
        auto& events = t.AddComponent<Game::PhysicsSystem::TriggerBehaviourEvents>();
        events.onEnter.AddPersistentListener(poolable, "Dump");
        return poolable;
    }
    platform::Component& MakeBlast() {
        auto& hit = MakeEffect<Game::ProjectileSystem::ProjectileHit>("Blast");
        hit.m_Damage = 10.0f;
        hit.m_DamageRadius = 2.0f;
        hit.m_explosionForce = 100.0f;
        hit.m_damageableLayerMask.value = (1 << kTeamLayer[0]) | (1 << kTeamLayer[1]);
        return hit;
    }
    platform::Component& MakeSparks() { return MakeEffect<PoolableObjectBehaviour>("Sparks"); }

    platform::Component& MakeShell() {
        GameObject& t = Template("Shell");
        t.AddComponent<platform::SphereCollider>().radius(0.1f);
        auto& body = t.AddComponent<platform::Rigidbody>();
        body.useGravity(false);
        body.mass(0.1f);
        body.collisionDetectionMode(platform::CollisionDetectionMode::Continuous);
        auto& fx = t.AddComponent<Game::WeaponSystem::HitEffectSpawner>();
        fx.hitEffect.m_default = blasts_;
        Game::WeaponSystem::SurfaceHitEffect onMetal;
        onMetal.m_surface = metal_;
        onMetal.m_effect = sparks_;
        fx.hitEffect.m_hitEffects.push_back(onMetal);
        auto& p = t.AddComponent<Game::ProjectileSystem::Projectile>();
        p._moveSpeed = 40.0f;
        p._hitEffect = &fx;
        return p;
    }

    void MakeUnit(int team, int index) {
        const float x = (static_cast<float>(index % kPerRow) - kPerRow / 2.0f) * 2.0f + (team == 0 ? 0.0f : kLaneOffset);
        const float row = static_cast<float>(index / kPerRow) * 2.0f;
        const float z = team == 0 ? -row : kLineDistance + row;
        const int enemy = kTeamLayer[1 - team];

        GameObject& unit = engine_->CreateGameObject("Unit");
        unit.SetActive(false);
        unit.layer(kTeamLayer[team]);
        unit.transform().SetPositionAndRotation({x, 0, z}, platform::math::Euler(0, team == 0 ? 0.0f : 180.0f, 0));
        // The combat target comes first: every search looks it up on every candidate, every frame, and a
        // component lookup walks the object's components in order.
        unit.AddComponent<Game::Combat::CombatTarget>()._targetPositionOffset = {0, 1.5f, 0};
        auto& capsule = unit.AddComponent<platform::CapsuleCollider>();
        capsule.radius(0.4f);
        capsule.height(1.8f);
        capsule.center({0, 0.9f, 0});
        auto& body = unit.AddComponent<platform::Rigidbody>();
        body.isKinematic(true);
        body.useGravity(false);
        auto& health = unit.AddComponent<Game::Combat::Health>();
        health.m_maxHealth = 1e12f;
        const double weight = 1.0 + 0.001 * static_cast<double>(units_++);
        health.onDamaged.AddListener([this, weight](float damage) {
            ++hits_;
            damageChecksum_ += weight * static_cast<double>(damage);
        });
        unit.AddComponent<Game::SurfaceSystem::Surface>().m_data = flesh_;

        GameObject& muzzle = engine_->CreateGameObject("Muzzle", &unit.transform());
        muzzle.layer(kShellLayer[team]);
        muzzle.transform().localPosition({0, 1.5f, 0.7f});
        auto& spawner = muzzle.AddComponent<Game::ProjectileSystem::ProjectileSpawner>();
        spawner._projectile = shells_[team];
        GameObject& aim = engine_->CreateGameObject("Aim", &unit.transform());
        aims_.push_back(&aim.transform());
        GameObject& rest = engine_->CreateGameObject("Rest", &unit.transform());
        rest.transform().localPosition({0, 1.5f, 10});

        auto& searcher = unit.AddComponent<Game::AI::TargetSearcher>();
        searcher.targetPositionReference = Ref<Transform>(&aim.transform());
        searcher.defaultTargetPositionReference = Ref<Transform>(&rest.transform());
        searcher._targetDetectionRadius = 40.0f;
        searcher._targetLayerMask.value = 1 << enemy;
        searcher.rayCast.enabled = true;
        searcher.rayCast.value.m_origin = Ref<Transform>(&muzzle.transform());
        searcher.rayCast.value.m_maxDistance = 50.0f;
        searcher.rayCast.value.m_layerMask.value = 1 | (1 << enemy);
        searcher.rayCast.value.m_queryTriggerInteraction = platform::QueryTriggerInteraction::Ignore;

        auto& weapon = unit.AddComponent<Game::WeaponSystem::ShootingWeapon>();
        weapon.fireMode = Game::WeaponSystem::FireMode::Continous;
        // Staggered so that the volleys spread over the frames.
        weapon.fireDelay = 0.4f + 0.02f * static_cast<float>(index % 7);
        weapon.maxBullets = 8;
        weapon.reloadTime = 1.5f;
        weapon._projectileSpawners.emplace_back(&spawner);
        weapons_.push_back(&weapon);

        auto& ai = unit.AddComponent<Game::WeaponSystem::AIWeapon>();
        ai.m_targetSearcher = &searcher;
        ai.m_weapon = &weapon;
        unit.SetActive(true);
    }

    platform::ManualClock clock_;
    std::unique_ptr<platform::Engine> engine_;
    std::vector<std::unique_ptr<GameObject>> templates_;
    Game::SurfaceSystem::SurfaceDataSO* flesh_ = nullptr;
    Game::SurfaceSystem::SurfaceDataSO* metal_ = nullptr;
    PoolSO* blasts_ = nullptr;
    PoolSO* sparks_ = nullptr;
    PoolSO* shells_[2] = {nullptr, nullptr};
    std::vector<Game::WeaponSystem::ShootingWeapon*> weapons_;
    static double Weighted(const Vector3& p, std::size_t i) {
        const double w = 1.0 + 0.001 * static_cast<double>(i);
        return w * (static_cast<double>(p.x) + 3.0 * static_cast<double>(p.y) + 7.0 * static_cast<double>(p.z));
    }

    Transform* container_ = nullptr;
    std::vector<Transform*> aims_;
    std::int64_t shots_ = 0;
    std::int64_t hits_ = 0;
    double damageChecksum_ = 0.0;
    int units_ = 0;
};

void BM_Battle(benchmark::State& state) {
    Battle battle(static_cast<int>(state.range(0)));
    // Ten seconds of battle: every pool has cycled and every buffer (the physics backend's pair caches
    // included) has reached its size.
    for (int i = 0; i < 500; ++i) battle.Step();
    state.counters["warmupShots"] = static_cast<double>(battle.shots());
    state.counters["warmupHits"] = static_cast<double>(battle.hits());
    state.counters["warmupDamage"] = battle.damageChecksum();
    state.counters["warmupAim"] = battle.aimChecksum();
    state.counters["warmupPooled"] = battle.pooledChecksum();

    const std::int64_t shotsBefore = battle.shots();
    const std::uint64_t newBefore = bench::AllocationCount();
    const std::uint64_t backendBefore = platform::physics::BackendAllocationCount();
    std::int64_t frames = 0;
    for (auto _ : state) {
        battle.Step();
        ++frames;
    }
    const double n = static_cast<double>(frames);
    const auto newAllocations = static_cast<double>(bench::AllocationCount() - newBefore);
    const auto backendAllocations = static_cast<double>(platform::physics::BackendAllocationCount() - backendBefore);
    state.counters["allocs/frame"] = (newAllocations + backendAllocations) / n;
    // The same split by who allocated: operator new, and the physics backend's own allocator.
    state.counters["new/frame"] = newAllocations / n;
    state.counters["backend/frame"] = backendAllocations / n;
    state.counters["shots/frame"] = static_cast<double>(battle.shots() - shotsBefore) / n;
}

BENCHMARK(BM_Battle)->Arg(60)->Arg(200)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
