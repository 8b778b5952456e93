// The combat types authored in a scene file: fields load under their names (and "maxHealth" under its
// earlier name), enums by name, and bindable events reach the combat operations.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Game/Combat/CombatTarget.h"
#include "Game/Combat/DamageTrigger.h"
#include "Game/Combat/Health.h"
#include "Game/Combat/HealthListener.h"
// Before the headers that name a ProjectileEvent: its bindable event needs the complete type.
#include "Game/ProjectileSystem/Projectile.h"
#include "Game/ProjectileSystem/ProjectileSpawner.h"
#include "Game/ProjectileSystem/ProjectileTrigger.h"
#include "Game/SurfaceSystem/Surface.h"
#include "Game/WeaponSystem/DroneShooterWeapon.h"
#include "Game/WeaponSystem/ShootingWeapon.h"
#include "platform/content/SceneManager.h"
#include "tests/Game/Combat/CombatFixture.h"

namespace {

using Game::Combat::CombatTarget;
using Game::Combat::Health;
using Game::WeaponSystem::ShootingWeapon;

class CombatContentTest : public combat_test::CombatTest {
protected:
    CombatContentTest() {
        std::string root = "tests/fixtures/game/combat";
        if (const char* source = std::getenv("DS_SOURCE_DIR")) root = std::string(source) + "/" + root;
        auto& manager = platform::SceneManager::Install(engine(), root);
        scene = manager.LoadScene(0);
    }

    platform::GameObject* Named(const std::string& name) {
        platform::GameObject* found = nullptr;
        engine().VisitLoadedObjects(true, [&](platform::GameObject& g) {
            if (g.name() == name) found = &g;
            return found == nullptr;
        });
        return found;
    }

    platform::Scene* scene = nullptr;
};

TEST_F(CombatContentTest, FieldsLoadUnderTheirNames) {
    ASSERT_NE(scene, nullptr);
    auto* health = engine().FindObjectOfType<Health>();
    ASSERT_NE(health, nullptr);
    EXPECT_FLOAT_EQ(health->maxHealth(), 40.0f);
    EXPECT_FLOAT_EQ(health->currentHealth(), 40.0f);
    auto* target = engine().FindObjectOfType<CombatTarget>();
    EXPECT_EQ(target->position(), platform::Vector3(0, 2, 10));
    EXPECT_NE(engine().FindObjectOfType<Game::SurfaceSystem::Surface>()->data(), nullptr);
    EXPECT_EQ(engine().FindObjectOfType<Game::Combat::HealthListener>()->onDeath.persistentCount(), 1u);

    auto* weapon = engine().FindObjectOfType<ShootingWeapon>();
    EXPECT_EQ(weapon->mode(), Game::WeaponSystem::FireMode::Burst);
    EXPECT_EQ(weapon->maximumBullets(), 4);
    EXPECT_EQ(weapon->currentBullets(), 4);
    EXPECT_FALSE(weapon->autoReload);
    ASSERT_EQ(weapon->_projectileSpawners.size(), 1u);
    EXPECT_NE(weapon->_projectileSpawners[0].get(), nullptr);

    auto* zone = engine().FindObjectOfType<Game::Combat::DamageTrigger>();
    EXPECT_EQ(zone->damage, 5.0f);
    EXPECT_EQ(zone->damgeablLayers.value, 512);
    auto* catcher = engine().FindObjectOfType<Game::ProjectileSystem::ProjectileTrigger>();
    EXPECT_TRUE(catcher->targetLayer.enabled);
    EXPECT_EQ(catcher->onEnter.persistentCount(), 1u);
}

TEST_F(CombatContentTest, AuthoredEventsDriveTheCombatOperations) {
    ASSERT_NE(scene, nullptr);
    auto* health = engine().FindObjectOfType<Health>();
    auto* target = engine().FindObjectOfType<CombatTarget>();
    auto* weapon = engine().FindObjectOfType<ShootingWeapon>();
    auto* shooter = engine().FindObjectOfType<Game::WeaponSystem::DroneShooterWeapon>();
    int shots = 0;
    weapon->onFired.AddListener([&shots] { ++shots; });

    Step(5);
    EXPECT_EQ(shots, 0);  // the shooter may not fire yet

    static_cast<Game::Combat::IDamageable*>(health)->Damage(10.0f);
    EXPECT_FALSE(target->canBeAttacked());
    EXPECT_TRUE(shooter->canFire);
    Step(3);
    EXPECT_EQ(shots, 2);  // one burst of two, at a unit 10 units away (range 15)

    // Stopped, the shooter leaves the weapon to finish the burst it had pulled: the magazine is empty.
    shooter->CanFire(false);
    Step(3);
    EXPECT_EQ(shots, 4);
    EXPECT_EQ(weapon->currentBullets(), 0);
    EXPECT_FALSE(weapon->isReloading());

    // Death: the lamp goes on through the relay, and the Health event pulls the empty gun's trigger,
    // which starts a reload.
    health->Damage(30.0f);
    EXPECT_TRUE(Named("Lamp")->activeSelf());
    EXPECT_TRUE(weapon->isReloading());
}

}  // namespace
