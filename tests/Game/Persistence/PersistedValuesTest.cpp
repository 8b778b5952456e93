/*
 * Checks values kept in the player preferences through each layer above the store: static helpers,
 * typed values that carry a key and a default, a variable asset with its listener, and a setter
 * component. Most tests write through one route and read through another, so a value cached in
 * between would show as a stale read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/GamePlayerPrefs.h"
#include "Game/PlayerPrefIntVariableListener.h"
#include "Game/PlayerPrefIntVariableSO.h"
#include "Game/PlayerPrefValue.h"
#include "Game/Utility/PlayerPrefSetter.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/Game/Foundation/FoundationTestSupport.h"

namespace persistencetest {
namespace {

using Game::GamePlayerPrefs;
using Game::PlayerPrefBool;
using Game::PlayerPrefInt;
using Game::PlayerPrefString;
using platform::PlayerPrefs;
using platform::Ref;

class PersistedValuesTest : public foundationtest::FoundationTest {};

TEST_F(PersistedValuesTest, BooleansAreStoredAsOneOrZeroAndReadAsNonZero) {
    EXPECT_FALSE(GamePlayerPrefs::LoadBool("k"));
    EXPECT_TRUE(GamePlayerPrefs::LoadBool("k", true)) << "a missing key reads the default";
    // Reading with a default must not create the key.
    EXPECT_FALSE(GamePlayerPrefs::HasKey("k"));

    GamePlayerPrefs::SaveBool(true, "k");
    // The default of -1 tells a missing key apart from a stored 0.
    EXPECT_EQ(PlayerPrefs::GetInt("k", -1), 1);
    GamePlayerPrefs::SaveBool(false, "k");
    EXPECT_EQ(PlayerPrefs::GetInt("k", -1), 0);
    GamePlayerPrefs::SaveInt(5, "k");
    EXPECT_TRUE(GamePlayerPrefs::LoadBool("k"));

    GamePlayerPrefs::DeleteSaveData();
    EXPECT_FALSE(GamePlayerPrefs::HasKey("k"));
}

TEST_F(PersistedValuesTest, EveryReadGoesToTheStore) {
    PlayerPrefInt score("score", 3);
    EXPECT_EQ(score.value(), 3);
    score.value(7);
    // This one is given no default, so the 7 can only come from the store.
    PlayerPrefInt other("score");
    EXPECT_EQ(other.value(), 7) << "a second value under the same key sees the write at once";
    // Writes past the value object, which must then report 9 and not the 7 it wrote itself.
    GamePlayerPrefs::SaveInt(9, "score");
    EXPECT_EQ(score.value(), 9);

    PlayerPrefBool unlocked("unlocked", true);
    EXPECT_TRUE(unlocked.value());
    unlocked.value(false);
    EXPECT_EQ(PlayerPrefs::GetInt("unlocked", -1), 0);

    // Quotes and a non-ASCII letter in the key must survive the trip to the store and back.
    PlayerPrefString name("name with \"quotes\" and ü", "none");
    EXPECT_EQ(name.value(), "none");
    name.value("pilot");
    EXPECT_EQ(GamePlayerPrefs::LoadString("name with \"quotes\" and ü"), "pilot");
}

TEST_F(PersistedValuesTest, AKeyHeldInAVariableIsEvaluatedOnEveryAccess) {
    auto& keyVariable = engine().CreateAsset<Game::StringVariableSO>();
    keyVariable.value("first");
    PlayerPrefInt value(Game::StringReference(Ref<Game::StringVariableSO>(keyVariable)), 0);
    value.value(1);
    // Changing the variable redirects the same object to another key. The read gives the default 0
    // because nothing is stored there yet, and the 1 stays under the first key.
    keyVariable.value("second");
    EXPECT_EQ(value.value(), 0);
    value.value(2);
    EXPECT_EQ(GamePlayerPrefs::LoadInt("first"), 1);
    EXPECT_EQ(GamePlayerPrefs::LoadInt("second"), 2);
}

TEST_F(PersistedValuesTest, AListenerShowsTheStoredNumberOnEnableAndOnlyAssignmentsAfterwards) {
    auto& coins = engine().CreateAsset<Game::PlayerPrefIntVariableSO>();
    coins.SetValue(PlayerPrefInt("coins", 10));
    std::vector<std::string> heard;
    // The callback sets up the listener before it is first enabled; otherwise the initial event
    // would be missed.
    auto& listener = Spawn<Game::PlayerPrefIntVariableListener>("listener", [&](auto& l) {
        l.m_variable = Ref<Game::PlayerPrefIntVariableSO>(coins);
        l.onInitialized.AddListener([&](int v) { heard.push_back("init " + std::to_string(v)); });
        l.onValueChanged.AddListener([&](int v) { heard.push_back("changed " + std::to_string(v)); });
    });
    EXPECT_EQ(heard, (std::vector<std::string>{"init 10"}));

    coins.number(25);  // persisted, but the asset is not assigned
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(GamePlayerPrefs::LoadInt("coins"), 25);

    // Assigning the asset its own current value still raises the event, which carries the stored
    // 25.
    coins.SetValue(coins.value());
    EXPECT_EQ(heard.back(), "changed 25");

    listener.enabled(false);
    // Written while the listener is disabled, so 40 arrives as an initial value on enabling and
    // not as a change. That makes 3 events in all.
    coins.number(40);
    listener.enabled(true);
    EXPECT_EQ(heard.back(), "init 40");
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(PersistedValuesTest, TheSetterWritesUnderItsIdByTheKindOfTheCall) {
    auto& setter = CreateObject("setter").AddComponent<Game::Utility::PlayerPrefSetter>();
    // No id has been assigned yet, so the write goes under the component's initial one.
    setter.SetInteger(4);
    EXPECT_EQ(GamePlayerPrefs::LoadInt("id"), 4);
    setter.m_ID = "volume";
    setter.SetFloat(0.5f);
    EXPECT_FLOAT_EQ(GamePlayerPrefs::LoadFloat("volume"), 0.5f);
    // All kinds share one key, so each value is read back before the next call writes over it.
    setter.SetBool(true);
    EXPECT_TRUE(GamePlayerPrefs::LoadBool("volume"));
    setter.SetString("loud");
    EXPECT_EQ(GamePlayerPrefs::LoadString("volume"), "loud");
}

}  // namespace
}  // namespace persistencetest
