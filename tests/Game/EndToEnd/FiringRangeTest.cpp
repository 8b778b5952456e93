// End to end: the firing range of content/ loaded headless through the scene manager, with physics
// and navigation, run for 60 simulated seconds. Turrets find soldiers, fire pooled homing shells, the
// shells' impacts spawn pooled effects by surface, blasts hurt soldiers with falloff, the minefield
// hurts those who cross it, and deaths go through the soldiers' relays.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "Game/GameTypes.h"
#include "Game/Combat/Health.h"
#include "Game/Combat/HealthEventRelay.h"
#include "Game/ObjectPoolingSystem/PoolSO.h"
#include "Game/ObjectPoolingSystem/PoolableObjectBehaviour.h"
#include "Game/ProjectileSystem/Projectile.h"
#include "Game/ProjectileSystem/ProjectileHit.h"
#include "Game/ProjectileSystem/ProjectileTrigger.h"
#include "Game/WeaponSystem/ShootingWeapon.h"
#include "platform/content/SceneManager.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Random.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/reflect/TypeRegistry.h"
#include "tests/support/TestEngine.h"

namespace {

using Game::Combat::Health;
using Game::ObjectPoolingSystem::PoolableObjectBehaviour;
using Game::ObjectPoolingSystem::PoolSO;
using Game::ProjectileSystem::Projectile;
using Game::ProjectileSystem::ProjectileHit;
using platform::GameObject;

constexpr float kMinefieldDamage = 0.25f;
constexpr const char* kScene = "scenes/FiringRange.scene.json";

void RegisterTypes() { Game::RegisterAllTypes(platform::TypeRegistry::Global()); }

std::string ContentRoot() {
    const char* source = std::getenv("DS_SOURCE_DIR");
    return (source ? std::string(source) + "/" : std::string()) + "content";
}

// What one soldier went through.
struct SoldierRecord {
    GameObject* root = nullptr;
    Health* health = nullptr;
    platform::Collider* collider = nullptr;
    int deaths = 0;
    int deathRelays = 0;
    int damageRelays = 0;
    int blastHits = 0;
    int minefieldHits = 0;
};

struct RunResult {
    std::uint64_t digest = 0;
    int soldiers = 0;
    int died = 0;
    int shots = 0;
    int blastHits = 0;
    int partialBlastHits = 0;
    int fullBlastHits = 0;
    int unexplainedBlastHits = 0;
    int minefieldHits = 0;
    int sparks = 0;
    int dust = 0;
    int killZoneDumps = 0;
    bool pooledCountsUnchanged = false;
    bool poolsRefilled = false;
    bool nothingCreated = false;
    bool relaysMatchDeaths = true;
    bool deadAreSwitchedOff = true;
    std::size_t errors = 0;
    std::vector<std::string> errorMessages;
};

class Digest {
public:
    void Add(std::uint64_t v) {
        hash_ ^= v;
        hash_ *= 1099511628211ull;
    }
    void Add(float v) { Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(v))); }
    void Add(const platform::Vector3& v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 1469598103934665603ull;
};

template <class T>
std::size_t CountAll(platform::Engine& engine) {
    std::vector<T*> all;
    engine.FindObjectsOfTypeAll(all);
    return all.size();
}

RunResult RunFiringRange(std::uint64_t seed, double seconds) {
    RegisterTypes();
    platform::testing::TestEngine host(0.02);
    platform::Engine& engine = host.engine();
    engine.AddSystem<platform::PhysicsSystem>();
    engine.AddSystem<platform::NavigationSystem>();
    auto& manager = platform::SceneManager::Install(engine, ContentRoot());
    RunResult result;

    auto* settings = manager.database().LoadAsset<platform::PhysicsSettings>("assets/firing-range/FiringRangePhysics.asset.json");
    EXPECT_NE(settings, nullptr);
    const int index = manager.buildList().IndexOf(kScene);
    EXPECT_GE(index, 0);
    platform::Random::InitState(seed);
    platform::Scene* scene = index >= 0 ? manager.LoadScene(index) : nullptr;
    EXPECT_NE(scene, nullptr);
    if (!scene) return result;

    // ---- instruments, attached once the scene has been built and its pools filled ----
    std::vector<SoldierRecord> soldiers;
    std::vector<Health*> healths;
    engine.FindObjectsOfType(healths);
    soldiers.reserve(healths.size());
    for (Health* h : healths) {
        SoldierRecord& s = soldiers.emplace_back();
        s.root = &h->gameObject();
        s.health = h;
        s.collider = h->GetComponent<platform::Collider>();
    }
    for (std::size_t i = 0; i < soldiers.size(); ++i) {
        SoldierRecord* s = &soldiers[i];
        s->health->onDeath.AddListener([s] { ++s->deaths; });
        std::vector<Game::Combat::OnDeath*> deathRelays;
        std::vector<Game::Combat::OnDamage*> damageRelays;
        s->root->GetComponentsInChildren(deathRelays);
        s->root->GetComponentsInChildren(damageRelays);
        for (auto* r : deathRelays) r->onEventRaised.AddListener([s] { ++s->deathRelays; });
        for (auto* r : damageRelays) r->onEventRaised.AddListener([s] { ++s->damageRelays; });
        s->health->onDamaged.AddListener([s, &engine, &result](float amount) {
            if (amount == kMinefieldDamage) {
                ++s->minefieldHits;
                return;
            }
            // A blast: it must be one of the live effects, hurting by its falloff.
            ++s->blastHits;
            std::vector<ProjectileHit*> live;
            engine.FindObjectsOfType(live);
            bool explained = false;
            for (ProjectileHit* blast : live) {
                const platform::Vector3 centre = blast->transform().position();
                const float d = platform::math::Distance(centre, s->collider->ClosestPoint(centre));
                const float full = blast->m_Damage.value();
                const float expected = ProjectileHit::Falloff(d, blast->m_DamageRadius.value()) * full;
                if (std::abs(expected - amount) < 1e-3f) {
                    explained = true;
                    if (amount < 0.98f * full)
                        ++result.partialBlastHits;
                    else
                        ++result.fullBlastHits;
                    break;
                }
            }
            if (!explained) ++result.unexplainedBlastHits;
        });
    }
    std::vector<Game::WeaponSystem::ShootingWeapon*> weapons;
    engine.FindObjectsOfType(weapons);
    for (auto* w : weapons) w->onFired.AddListener([&result] { ++result.shots; });
    std::vector<PoolableObjectBehaviour*> effects;
    engine.FindObjectsOfTypeAll(effects);
    for (auto* e : effects) {
        if (!e->pool()) continue;  // the templates
        int* counter = e->pool()->name() == "Sparks" ? &result.sparks : &result.dust;
        e->onSpawned.AddListener([counter] { ++*counter; });
    }
    std::vector<Game::ProjectileSystem::ProjectileTrigger*> killZones;
    engine.FindObjectsOfType(killZones);
    for (auto* k : killZones) k->onEnter.AddListener([&result](Projectile*) { ++result.killZoneDumps; });

    const std::size_t projectiles = CountAll<Projectile>(engine);
    const std::size_t blasts = CountAll<ProjectileHit>(engine);
    const std::size_t others = CountAll<PoolableObjectBehaviour>(engine);
    const int nextId = host.CreateObject("probe").transform().GetInstanceID() + 1;

    host.StepSeconds(seconds);

    // ---- results ----
    // Instance ids are handed out in order and never reused: a second probe made now follows the first
    // directly exactly when no object at all was made in between.
    result.nothingCreated = host.CreateObject("probe").GetInstanceID() == nextId;
    result.pooledCountsUnchanged = CountAll<Projectile>(engine) == projectiles &&
                                   CountAll<ProjectileHit>(engine) == blasts &&
                                   CountAll<PoolableObjectBehaviour>(engine) == others;
    // Once the battle is over every shell and effect has gone back to its pool.
    result.poolsRefilled = true;
    for (const char* pool : {"Shells", "Blasts", "Sparks", "Dust"}) {
        auto* p = manager.database().LoadAsset<PoolSO>(std::string("assets/firing-range/") + pool + ".asset.json");
        if (!p || p->itemsPooled() != p->maxAmount()) result.poolsRefilled = false;
    }
    Digest digest;
    result.soldiers = static_cast<int>(soldiers.size());
    for (const SoldierRecord& s : soldiers) {
        result.died += s.deaths > 0 ? 1 : 0;
        result.blastHits += s.blastHits;
        result.minefieldHits += s.minefieldHits;
        if (s.deaths > 1 || s.deathRelays != s.deaths || s.damageRelays != (s.blastHits + s.minefieldHits > 0 ? 1 : 0))
            result.relaysMatchDeaths = false;
        if (s.deaths > 0 && s.root->activeSelf()) result.deadAreSwitchedOff = false;
        digest.Add(s.root->transform().position());
        digest.Add(s.health->currentHealth());
        digest.Add(static_cast<std::uint64_t>(s.blastHits * 1000 + s.minefieldHits));
    }
    std::vector<Projectile*> shells;
    engine.FindObjectsOfType(shells);
    for (Projectile* p : shells) digest.Add(p->transform().position());
    digest.Add(static_cast<std::uint64_t>(result.shots));
    digest.Add(static_cast<std::uint64_t>(result.sparks * 100000 + result.dust * 100 + result.killZoneDumps));
    result.digest = digest.value();
    result.errors = host.log().Count(platform::LogLevel::Error);
    // The range's layer names are process-wide; leave none behind for other suites.
    platform::LayerMask::ResetLayerNames();
    for (const auto& e : host.log().entries())
        if (e.level == platform::LogLevel::Error) result.errorMessages.push_back(e.message);
    return result;
}

TEST(FiringRangeTest, SixtySecondsOfCombat) {
    const RunResult run = RunFiringRange(20240601, 60.0);
    EXPECT_EQ(run.errors, 0u);
    for (const auto& m : run.errorMessages) ADD_FAILURE() << m;

    // Every shell and effect came from a pool: nothing was created after the start.
    EXPECT_TRUE(run.nothingCreated);
    EXPECT_TRUE(run.pooledCountsUnchanged);
    EXPECT_TRUE(run.poolsRefilled);

    // The loop ran: turrets fired, shells hit, soldiers died.
    EXPECT_EQ(run.soldiers, 15);
    EXPECT_GT(run.shots, 40);
    EXPECT_GE(run.died, 10);

    // Blasts hurt by the distance to each soldier's nearest point, and some hit off centre.
    EXPECT_GT(run.blastHits, 0);
    EXPECT_EQ(run.unexplainedBlastHits, 0);
    EXPECT_GT(run.partialBlastHits, 0);
    EXPECT_GT(run.fullBlastHits, 0);
    EXPECT_GT(run.minefieldHits, 0);
    // Shells that struck the metal cover threw sparks instead.
    EXPECT_GT(run.sparks, 0);

    // Each death was raised once and relayed once; the relay switched the soldier off.
    EXPECT_TRUE(run.relaysMatchDeaths);
    EXPECT_TRUE(run.deadAreSwitchedOff);

    RecordProperty("shots", run.shots);
    RecordProperty("died", run.died);
    RecordProperty("blastHits", run.blastHits);
    RecordProperty("partialBlastHits", run.partialBlastHits);
    RecordProperty("minefieldHits", run.minefieldHits);
    RecordProperty("sparks", run.sparks);
}

TEST(FiringRangeTest, SameSeedSameBattle) {
    const RunResult a = RunFiringRange(7, 60.0);
    const RunResult b = RunFiringRange(7, 60.0);
    EXPECT_EQ(a.digest, b.digest);
    EXPECT_EQ(a.shots, b.shots);
    EXPECT_EQ(a.died, b.died);
    EXPECT_EQ(a.blastHits, b.blastHits);
    // The seed reaches the battle (the soldiers' random health), so another seed plays out otherwise.
    const RunResult c = RunFiringRange(8, 60.0);
    EXPECT_NE(a.digest, c.digest);
}

}  // namespace
