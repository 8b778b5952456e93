/*
 * Checks the relays that pass a Health's damage or death on through their own onEventRaised event,
 * at most once each. A relay normally takes its Health from the objects above its own, and from
 * its own object when the source is Self. The helpers configure each component while its object is
 * inactive and then activate it, so that start-up sees the finished settings.
 */
#include "Game/Combat/HealthEventRelay.h"

#include <gtest/gtest.h>

#include "Game/Combat/Health.h"
#include "tests/Game/Combat/CombatFixture.h"

namespace {

using Game::Combat::Health;
using Game::Combat::OnDamage;
using Game::Combat::OnDeath;

class HealthEventRelayTest : public combat_test::CombatTest {
protected:
    Health& CreateUnit(float maximum) {
        platform::GameObject& g = CreateInactive("unit");
        Health& h = g.AddComponent<Health>();
        h.m_maxHealth = maximum;
        g.SetActive(true);
        return h;
    }

    // A relay on a new child of `parent`, counting what it relays.
    template <class R>
    R& CreateRelay(platform::GameObject& parent, int& count) {
        platform::GameObject& host = CreateInactive("relay", &parent.transform());
        R& relay = host.AddComponent<R>();
        relay.onEventRaised.AddListener([&count] { ++count; });
        host.SetActive(true);
        return relay;
    }
};

TEST_F(HealthEventRelayTest, OnDamageRelaysOnlyTheFirstHit) {
    Health& h = CreateUnit(100.0f);
    int relayed = 0;
    OnDamage& relay = CreateRelay<OnDamage>(h.gameObject(), relayed);
    EXPECT_FALSE(relay.hasTriggered());
    h.Damage(10.0f);
    h.Damage(10.0f);
    // The hits add up to 110 against a maximum of 100, so this one kills. Neither the second hit
    // nor the lethal one is relayed again.
    h.Damage(90.0f);
    EXPECT_EQ(relayed, 1);
    EXPECT_TRUE(relay.hasTriggered());
}

TEST_F(HealthEventRelayTest, OnDeathRelaysTheDeathOnce) {
    Health& h = CreateUnit(20.0f);
    int relayed = 0;
    CreateRelay<OnDeath>(h.gameObject(), relayed);
    h.Damage(10.0f);
    EXPECT_EQ(relayed, 0);
    // 20 - 10 leaves the unit alive, and this hit takes it to -5 and raises the death. The third
    // hit finds it dead and is refused.
    h.Damage(15.0f);
    h.Damage(15.0f);
    EXPECT_EQ(relayed, 1);
}

TEST_F(HealthEventRelayTest, RelayWatchesTheNearestHealthAbove) {
    Health& outer = CreateUnit(10.0f);
    platform::GameObject& inner = CreateInactive("vehicle", &outer.transform());
    Health& innerHealth = inner.AddComponent<Health>();
    innerHealth.m_maxHealth = 10.0f;
    inner.SetActive(true);
    int relayed = 0;
    CreateRelay<OnDeath>(inner, relayed);

    // Both Healths are above the relay, since the vehicle is a child of the outer unit. The outer
    // death must not reach it, as the search ends at the nearest Health.
    outer.Damage(10.0f);
    EXPECT_EQ(relayed, 0);
    innerHealth.Damage(10.0f);
    EXPECT_EQ(relayed, 1);
}

TEST_F(HealthEventRelayTest, ParentSourceNeverSeesAHealthOnItsOwnObject) {
    Health& h = CreateUnit(10.0f);
    int relayed = 0;
    h.gameObject().SetActive(false);
    OnDeath& relay = h.gameObject().AddComponent<OnDeath>();
    relay.onEventRaised.AddListener([&relayed] { ++relayed; });
    h.gameObject().SetActive(true);
    h.Damage(50.0f);
    // Confirms that the death did happen (10 - 50 = -40), so a count of zero means that the relay
    // was not listening to this Health.
    EXPECT_FALSE(h.isAlive());
    EXPECT_EQ(relayed, 0);
    EXPECT_FALSE(relay.hasTriggered());
}

TEST_F(HealthEventRelayTest, SelfSourceWatchesItsOwnObject) {
    Health& h = CreateUnit(10.0f);
    int relayed = 0;
    h.gameObject().SetActive(false);
    OnDeath& relay = h.gameObject().AddComponent<OnDeath>();
    // The source is chosen before the object is activated again, so it is in place when the relay
    // starts up.
    relay.m_health.m_dependencySource = Game::ComponentDependencySource::Self;
    relay.onEventRaised.AddListener([&relayed] { ++relayed; });
    h.gameObject().SetActive(true);
    h.Damage(50.0f);
    EXPECT_EQ(relayed, 1);
}

TEST_F(HealthEventRelayTest, DestroyedRelayIsNotCalledByTheHealthItWatched) {
    Health& h = CreateUnit(30.0f);
    int relayed = 0;
    OnDamage& relay = CreateRelay<OnDamage>(h.gameObject(), relayed);
    // The relay is gone before the hit lands, so a subscription left behind in the Health would
    // show up here as a call.
    platform::DestroyImmediate(relay.gameObject());
    h.Damage(5.0f);
    EXPECT_EQ(relayed, 0);
}

TEST_F(HealthEventRelayTest, RelayWithoutHealthStaysInert) {
    platform::GameObject& lonely = CreateObject("lonely");
    int relayed = 0;
    CreateRelay<OnDeath>(lonely, relayed);
    Step(2);
    EXPECT_EQ(relayed, 0);
}

}  // namespace
