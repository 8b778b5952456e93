/*
 * Checks how a Health takes damage: the order and arguments of its events, the gate that refuses
 * hits, and the state after death. CreateUnit sets the maximum and attaches recording listeners
 * before activation, because the initialised event is raised during activation and would otherwise
 * be missed. The tests then hit the unit and compare both the log and the health values.
 */
#include "Game/Combat/Health.h"

#include <gtest/gtest.h>

#include "tests/Game/Combat/CombatFixture.h"

namespace {

using Game::Combat::Health;
using Game::RandomFloatBetweenTwoConstants;

class HealthTest : public combat_test::CombatTest {
protected:
    // A unit whose Health is created (Awake) with the given maximum, its events recorded in `events`.
    Health& CreateUnit(Game::MultiOptionFloat maximum) {
        platform::GameObject& g = CreateInactive("unit");
        Health& h = g.AddComponent<Health>();
        h.m_maxHealth = maximum;
        h.onInitalized.AddListener([this](float v) { events.Add("initialised", v); });
        h.onHealthChanged.AddListener([this](float v) { events.Add("changed", v); });
        h.onDamaged.AddListener([this](float v) { events.Add("damaged", v); });
        h.onDeath.AddListener([this] { events.Add("death"); });
        g.SetActive(true);
        return h;
    }

    // Units made in the same test share this log, so their entries stand in one list in the order
    // the events were raised.
    combat_test::EventLog events;
};

TEST_F(HealthTest, LethalHitRaisesChangedDamagedDeathInOrderThenNothing) {
    Health& h = CreateUnit(100.0f);
    EXPECT_EQ(events.entries(), (std::vector<std::string>{"initialised(100)"}));
    events.Clear();

    h.Damage(100.0f);
    // The changed event carries the new health and the damaged event the size of the hit, so a
    // lethal 100 gives 0 and 100.
    EXPECT_EQ(events.entries(), (std::vector<std::string>{"changed(0)", "damaged(100)", "death"}));
    EXPECT_FALSE(h.isAlive());
    EXPECT_FALSE(h.canBeDamaged());

    events.Clear();
    h.Damage(5.0f);
    // Opening the gate does not revive the unit: a hit needs both an open gate and a living unit.
    h.CanDamage(true);
    h.Damage(5.0f);
    EXPECT_TRUE(events.entries().empty());
    EXPECT_FLOAT_EQ(h.currentHealth(), 0.0f);
}

TEST_F(HealthTest, ValuesAreNotClamped) {
    struct Case {
        float start;
        float damage;
        float expected;
        bool dies;
    };
    // 10 - 25 stays at -15 instead of stopping at 0, and a damage of -30 heals 100 to 130, past
    // the maximum.
    for (const Case& c : {Case{10, 25, -15, true}, Case{100, -30, 130, false}, Case{100, 0.5f, 99.5f, false}}) {
        events.Clear();
        Health& h = CreateUnit(c.start);
        // Drops the initialised entry that CreateUnit has just logged, so that only the hit is
        // counted.
        events.Clear();
        h.Damage(c.damage);
        EXPECT_FLOAT_EQ(h.currentHealth(), c.expected) << c.start << " - " << c.damage;
        EXPECT_EQ(events.Count("death"), c.dies ? 1u : 0u);
        EXPECT_EQ(events.Count("changed"), 1u);
    }
}

TEST_F(HealthTest, ClosedGateRefusesDamageUntilReopened) {
    Health& h = CreateUnit(50.0f);
    events.Clear();
    h.CanDamage(false);
    EXPECT_FALSE(h.canBeDamaged());
    EXPECT_TRUE(h.isAlive());
    h.Damage(20.0f);
    EXPECT_TRUE(events.entries().empty());
    EXPECT_FLOAT_EQ(h.currentHealth(), 50.0f);

    h.CanDamage(true);
    EXPECT_TRUE(h.canBeDamaged());
    h.Damage(20.0f);
    EXPECT_EQ(events.entries(), (std::vector<std::string>{"changed(30)", "damaged(20)"}));
    // The result is a fraction of the maximum, not a number up to 100: 30 / 50 = 0.6.
    EXPECT_FLOAT_EQ(h.currentHealthInPercentage(), 0.6f);
}

TEST_F(HealthTest, RandomMaximumIsDrawnOncePerUnit) {
    Health& a = CreateUnit(RandomFloatBetweenTwoConstants(50.0f, 150.0f));
    Health& b = CreateUnit(RandomFloatBetweenTwoConstants(50.0f, 150.0f));
    for (Health* h : {&a, &b}) {
        EXPECT_GE(h->maxHealth(), 50.0f);
        EXPECT_LE(h->maxHealth(), 150.0f);
        EXPECT_FLOAT_EQ(h->currentHealth(), h->maxHealth());
        // The maximum is read twice because one drawn afresh on each read would give two different
        // values.
        EXPECT_FLOAT_EQ(h->maxHealth(), h->maxHealth());
        EXPECT_FLOAT_EQ(h->currentHealthInPercentage(), 1.0f);
    }
    EXPECT_NE(a.maxHealth(), b.maxHealth());
    ASSERT_EQ(events.Count("initialised"), 2u);
    EXPECT_EQ(events.entries()[0], combat_test::EventLog::Format("initialised", a.maxHealth()));
    EXPECT_EQ(events.entries()[1], combat_test::EventLog::Format("initialised", b.maxHealth()));
}

TEST_F(HealthTest, ZeroMaximumStartsDeadAndNeverDies) {
    Health& h = CreateUnit(0.0f);
    EXPECT_FALSE(h.isAlive());
    EXPECT_FALSE(h.canBeDamaged());
    events.Clear();
    h.Damage(10.0f);
    // A negative hit is refused as well, so a unit that is dead from the start cannot be healed
    // back to life by damage.
    h.Damage(-10.0f);
    EXPECT_TRUE(events.entries().empty());
    EXPECT_FLOAT_EQ(h.currentHealth(), 0.0f);
}

TEST_F(HealthTest, HealthIsReachedThroughIDamageable) {
    Health& h = CreateUnit(10.0f);
    auto* damageable = h.gameObject().GetComponent<Game::Combat::IDamageable>();
    // The component is looked up by its interface, and &h is converted to that interface for the
    // comparison, so both pointers must name the same object.
    ASSERT_EQ(damageable, &h);
    damageable->Damage(4.0f);
    EXPECT_FLOAT_EQ(h.currentHealth(), 6.0f);
}

TEST_F(HealthTest, DeathListenerThatDamagesAgainIsRefused) {
    Health& h = CreateUnit(10.0f);
    // This listener runs inside the first Damage call, when the health is already 0. If the nested
    // hit were accepted, each death would cause another and the calls would recurse.
    h.onDeath.AddListener([&h] { h.Damage(1.0f); });
    events.Clear();
    h.Damage(10.0f);
    EXPECT_EQ(events.Count("death"), 1u);
    EXPECT_EQ(events.Count("damaged"), 1u);
}

}  // namespace
