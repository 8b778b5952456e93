// Squad units: indicators with a health bar while alive, disarming and reporting on death, quest
// progress for high-value targets, and units without Health.
#include "Game/QuestSystem/QuestManager.h"
#include "Game/WeaponSystem/DroneShooterWeapon.h"
#include "tests/Game/Custom/DroneMissionFixture.h"

namespace drone_test {
namespace {

using Game::ObjectPoolingSystem::PoolSO;
using Game::QuestSystem::QuestManager;
using Game::UI::IndicatorUI;

class SquadUnitTest : public DroneMissionTest {};

TEST_F(SquadUnitTest, AUnitShowsAnIndicatorWhoseBarFollowsItsHealthUntilItDies) {
    PoolSO& pool = MakeIndicatorPool("indicators", 2);
    SquadUnit& unit = MakeUnit("soldier", SquadUnitType::Men, false, 40.0f);
    unit.indicatorPool = Ref<PoolSO>(&pool);
    Wake(unit);
    // Kept separately because the unit drops its reference on death, while the pooled indicator
    // lives on and can still be inspected.
    IndicatorUI* shown = unit.indicator.get();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->currentTarget(), &unit.transform());
    EXPECT_TRUE(shown->gameObject().activeSelf());
    ASSERT_NE(unit.fillerUI.get(), nullptr);
    // The count is of items left in the pool: one of the two has been handed out.
    EXPECT_EQ(pool.itemsPooled(), 1);

    // The fill is remaining health over maximum: 30 / 40 = 0.75 after this hit and 20 / 40 = 0.5
    // after the next.
    HealthOf(unit).Damage(10.0f);
    EXPECT_FLOAT_EQ(unit.fillerUI->targetFill(), 0.75f);
    HealthOf(unit).Damage(10.0f);
    EXPECT_FLOAT_EQ(unit.fillerUI->targetFill(), 0.5f);

    HealthOf(unit).Damage(100.0f);
    EXPECT_TRUE(unit.isDead);
    EXPECT_EQ(unit.indicator.get(), nullptr);
    EXPECT_EQ(unit.fillerUI.get(), nullptr);
    // The returned indicator must let go of its target, or it would keep pointing at a dead unit.
    EXPECT_EQ(shown->currentTarget(), nullptr);
}

TEST_F(SquadUnitTest, HighValueTargetsUseTheirOwnPoolOrFallBackToTheOrdinaryOne) {
    PoolSO& ordinary = MakeIndicatorPool("ordinary", 3);
    PoolSO& special = MakeIndicatorPool("special", 1);
    SquadUnit& withOwn = MakeUnit("hvt", SquadUnitType::Vehicles, false);
    withOwn.isHVT = true;
    withOwn.indicatorPool = Ref<PoolSO>(&ordinary);
    withOwn.hvtIndicator = Ref<PoolSO>(&special);
    SquadUnit& without = MakeUnit("hvt without", SquadUnitType::Vehicles, false);
    without.isHVT = true;
    without.indicatorPool = Ref<PoolSO>(&ordinary);
    Wake(withOwn);
    Wake(without);
    // The first unit takes the only special indicator, 1 - 1 = 0. The second has no pool of its
    // own and takes an ordinary one, 3 - 1 = 2.
    EXPECT_EQ(special.itemsPooled(), 0);
    EXPECT_EQ(ordinary.itemsPooled(), 2);
    ASSERT_NE(without.indicator.get(), nullptr);

    // A dry pool leaves a unit without an indicator, quietly.
    SquadUnit& late = MakeUnit("late", SquadUnitType::Men, false);
    late.isHVT = true;
    // Both references name the pool that is now empty, so the fallback cannot supply an indicator
    // either.
    late.indicatorPool = Ref<PoolSO>(&special);
    late.hvtIndicator = Ref<PoolSO>(&special);
    Wake(late);
    EXPECT_EQ(late.indicator.get(), nullptr);
    // A hit on a unit without an indicator asks for one again, and that attempt must cope with the
    // dry pool too.
    HealthOf(late).Damage(1.0f);
    EXPECT_EQ(late.indicator.get(), nullptr);
}

TEST_F(SquadUnitTest, AUnitHitAfterItsIndicatorWasRemovedGetsANewOne) {
    PoolSO& pool = MakeIndicatorPool("indicators", 3);
    SquadUnit& unit = MakeUnit("soldier", SquadUnitType::Men, false, 10.0f);
    unit.indicatorPool = Ref<PoolSO>(&pool);
    Wake(unit);
    ASSERT_NE(unit.indicator.get(), nullptr);
    // With this flag off, enabling the unit no longer creates an indicator, so switching it off
    // and on leaves it without one until the next hit.
    unit.authorOnEnable = false;
    unit.gameObject().SetActive(false);
    unit.gameObject().SetActive(true);
    EXPECT_EQ(unit.indicator.get(), nullptr);
    HealthOf(unit).Damage(5.0f);
    ASSERT_NE(unit.indicator.get(), nullptr);
    ASSERT_NE(unit.fillerUI.get(), nullptr);
    // The new bar starts from current health, 5 / 10 = 0.5, and not from full.
    EXPECT_FLOAT_EQ(unit.fillerUI->targetFill(), 0.5f);
}

TEST_F(SquadUnitTest, ADeadUnitIsDisarmedOnce) {
    // The drone holds the kill counters, so it is awake before any unit dies.
    PlayerDrone& drone = MakeDrone();
    Wake(drone);
    SquadUnit& unit = MakeUnit("turret", SquadUnitType::Turrets, false);
    auto& shooter = unit.gameObject().AddComponent<Game::WeaponSystem::DroneShooterWeapon>();
    unit.gameObject().AddComponent<Game::WeaponSystem::AIWeapon>();
    Wake(unit);
    auto* target = unit.GetComponent<Game::Combat::CombatTarget>();
    auto* weapon = unit.GetComponent<Game::WeaponSystem::AIWeapon>();
    EXPECT_TRUE(target->canBeAttacked());
    Kill(unit);
    EXPECT_FALSE(target->canBeAttacked());
    EXPECT_FALSE(weapon->m_canFire);
    EXPECT_FALSE(shooter.canFire);
    EXPECT_EQ(drone.turretsDestroyed(), 1.0f);

    // A unit missing all three parts just dies.
    GameObject& bare = CreateInactive("bare");
    auto& plain = bare.AddComponent<SquadUnit>();
    // This object has no attack target and no weapons, just Health, so disarming has to cope with
    // each being absent.
    bare.AddComponent<Health>().m_maxHealth = 1.0f;
    Wake(plain);
    Kill(plain);
    // The total covers both deaths in this test, the turret and the bare unit.
    EXPECT_EQ(drone.enemiesKilled(), 2.0f);
}

TEST_F(SquadUnitTest, OnlyHighValueTargetsAdvanceQuestsByOnePerDeath) {
    PlayerDrone& drone = MakeDrone();
    SquadUnit& hvt1 = MakeUnit("hvt1", SquadUnitType::Vehicles, false);
    SquadUnit& hvt2 = MakeUnit("hvt2", SquadUnitType::Men, false);
    SquadUnit& soldier = MakeUnit("soldier", SquadUnitType::Men, false);
    SquadUnit& ally = MakeUnit("ally", SquadUnitType::Men, true);
    // Being in this list is what sets hvt2 apart from the soldier, which is created with the same
    // type and side.
    drone.hvt = {Ref<SquadUnit>(&hvt1), Ref<SquadUnit>(&hvt2)};
    GameObject& questObject = CreateInactive("quests");
    auto& quests = questObject.AddComponent<QuestManager>();
    // A requirement of 5 keeps the quest unfinished through the two deaths that count.
    quests.quests.emplace_back().requiredQuantity = 5;
    Wake(quests);
    for (SquadUnit* u : {&hvt1, &hvt2, &soldier, &ally}) Wake(*u);
    // The drone wakes last, when the quest manager and the units in its list are already awake.
    Wake(drone);

    Kill(soldier);
    Kill(ally);
    EXPECT_EQ(quests.quests[0].currentQuantity(), 0);
    Kill(hvt1);
    // A second kill of the same unit must not count again, so the quantity stays at 1.
    Kill(hvt1);
    EXPECT_EQ(quests.quests[0].currentQuantity(), 1);
    Kill(hvt2);
    EXPECT_EQ(quests.quests[0].currentQuantity(), 2);
}

TEST_F(SquadUnitTest, ReportsAreSkippedWithoutADroneOrAQuestManager) {
    SquadUnit& hvt = MakeUnit("hvt", SquadUnitType::Men, false);
    // Marked by hand, since there is no drone here whose list could do it.
    hvt.SetUPEnemyHVT();
    Wake(hvt);
    Kill(hvt);
    EXPECT_TRUE(hvt.isDead);
    // The missing drone is logged once, and the unit still ends up dead.
    EXPECT_EQ(log().CountContaining("There is No Instance Available of type: PlayerDrone !"), 1);
}

TEST_F(SquadUnitTest, AUnitWithoutHealthWarnsOnceAndNeverReports) {
    PlayerDrone& drone = MakeDrone();
    Wake(drone);
    // The last argument leaves out the Health component.
    SquadUnit& unit = MakeUnit("ghost", SquadUnitType::Men, false, 10.0f, false);
    Wake(unit);
    Step(10);
    EXPECT_EQ(unit.health.get(), nullptr);
    EXPECT_EQ(log().CountContaining("has no Health"), 1);
    // The drone is awake and able to count, so zero means that the unit sent no report.
    EXPECT_EQ(drone.enemiesKilled(), 0.0f);
}

TEST_F(SquadUnitTest, AnIndicatorWithoutIndicatorUIGoesBackToItsPoolWithOneWarning) {
    SquadUnit& unit = MakeUnit("soldier", SquadUnitType::Men, false);
    // A pool whose template carries no IndicatorUI.
    auto templ = GameObject::CreateDetached("bare indicator");
    auto& poolable = templ->AddComponent<Game::ObjectPoolingSystem::PoolableObjectBehaviour>();
    PoolSO& bare = engine().CreateAsset<PoolSO>();
    bare.m_poolableObject = Ref<Game::ObjectPoolingSystem::PoolableObject>(&poolable);
    // With a single item, a count of 1 afterwards proves that the indicator taken out was put
    // back.
    bare.m_maxAmount = 1;
    bare.Initialize(&CreateObject("bare container").transform());
    unit.indicatorPool = Ref<PoolSO>(&bare);
    Wake(unit);
    // Ownership moves to the fixture, so the template outlives this local variable while the pool
    // still refers to its component.
    templates.push_back(std::move(templ));
    EXPECT_EQ(unit.indicator.get(), nullptr);
    EXPECT_EQ(bare.itemsPooled(), 1);
    // Hits on a unit without an indicator lead to further attempts; these must neither drain the
    // pool nor repeat the warning.
    for (int i = 0; i < 3; ++i) HealthOf(unit).Damage(1.0f);
    EXPECT_EQ(bare.itemsPooled(), 1);
    EXPECT_EQ(log().CountContaining("has no IndicatorUI"), 1);
}

}  // namespace
}  // namespace drone_test
