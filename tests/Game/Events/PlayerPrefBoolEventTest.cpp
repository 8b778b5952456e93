// PlayerPrefBoolEvent: reads a saved flag as "non-zero", raises true/false, then the flag itself.
#include <gtest/gtest.h>

#include "Game/Events/PlayerPrefBoolEvent.h"
#include "Game/GamePlayerPrefs.h"
#include "TimedEventsTestSupport.h"

namespace gametest {
namespace {

using Game::GamePlayerPrefs;
using Game::Events::PlayerPrefBoolEvent;

class PlayerPrefBoolEventTest : public TimedEventsTest {
protected:
    // The id, the flag and the listeners are set before the object becomes active, so a check made
    // on enable already uses them.
    PlayerPrefBoolEvent& MakeEvent(const char* id, bool checkOnEnable) {
        return Spawn<PlayerPrefBoolEvent>("flag", [&](PlayerPrefBoolEvent& e) {
            e.id = id;
            e.checkOnEnable = checkOnEnable;
            Hear(e.onTrue, "true");
            Hear(e.onFalse, "false");
            Hear(e.onChecked, "checked");
        });
    }
};

TEST_F(PlayerPrefBoolEventTest, AnyNonZeroIntegerIsTrueAndAMissingKeyIsFalse) {
    struct Case {
        const char* what;
        int stored;  // -1: no entry
        Strings expected;
    };
    const Case cases[] = {
        {"missing", -1, {"false", "checked(false)"}},
        {"zero", 0, {"false", "checked(false)"}},
        {"one", 1, {"true", "checked(true)"}},
        {"two", 2, {"true", "checked(true)"}},
    };
    PlayerPrefBoolEvent& flag = MakeEvent("seen intro", false);
    for (const Case& c : cases) {
        // Wiping the saves on each pass keeps one case's value from reaching the next, and leaves
        // the "missing" case with no entry at all.
        GamePlayerPrefs::DeleteSaveData();
        if (c.stored >= 0) GamePlayerPrefs::SaveInt(c.stored, "seen intro");
        flag.Check();
        EXPECT_EQ(Take(), c.expected) << c.what;
    }
    // The last case stored 2. Had a check written its bool result back, this would read 1.
    EXPECT_EQ(GamePlayerPrefs::LoadInt("seen intro"), 2) << "checking writes nothing";
}

TEST_F(PlayerPrefBoolEventTest, CheckOnEnableChecksEachTimeItIsEnabled) {
    GamePlayerPrefs::SaveBool(true, "tutorial done");
    PlayerPrefBoolEvent& flag = MakeEvent("tutorial done", true);
    // Nothing calls Check here; Spawn's activation alone raised the pair.
    EXPECT_EQ(Take(), (Strings{"true", "checked(true)"}));
    GamePlayerPrefs::SaveBool(false, "tutorial done");
    // Saving and disabling raise nothing: the exact match below allows one pair only, the one from
    // enabling again.
    flag.enabled(false);
    flag.enabled(true);
    EXPECT_EQ(Take(), (Strings{"false", "checked(false)"}));

    // The key exists, so the silence comes from checkOnEnable being off and not from a missing
    // entry.
    MakeEvent("tutorial done", false);
    EXPECT_TRUE(Take().empty());
}

}  // namespace
}  // namespace gametest
