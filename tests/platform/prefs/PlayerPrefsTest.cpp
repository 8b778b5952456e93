/*
 * Checks the static PlayerPrefs calls against whichever store is current, and the choice of a
 * default file path from the environment. With nothing installed the calls go to an in-memory
 * store, which a new TestEngine empties; Install redirects them to a file store until that store
 * is destroyed. The path tests change the real process environment, so each change sits in a scope
 * guard that puts the old value back.
 */
#include <cstdlib>
#include <optional>

#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsPath.h"
#include "platform/prefs/PrefsStore.h"
#include "tests/platform/prefs/PrefsTestSupport.h"

namespace platform::testing {
namespace {

class PlayerPrefsTest : public PrefsFileTest {};

TEST_F(PlayerPrefsTest, WithoutAnInstalledStoreAnInMemoryStoreServesAndANewEngineEmptiesIt) {
    ASSERT_EQ(PlayerPrefs::installedStore(), nullptr);
    EXPECT_FALSE(PlayerPrefs::Current().isPersistent());
    PlayerPrefs::SetInt("Current Level Index", 3);
    PlayerPrefs::SetFloat("volume", 0.5f);
    PlayerPrefs::SetString("timeToNextReward", "24/12/2026 08:00");
    EXPECT_EQ(PlayerPrefs::GetInt("Current Level Index"), 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("timeToNextReward"), "24/12/2026 08:00");
    // "volume" holds a float, so an int read gives the caller's default 9, not 0.5 converted to an
    // int.
    EXPECT_EQ(PlayerPrefs::GetInt("volume", 9), 9);
    EXPECT_TRUE(PlayerPrefs::HasKey("volume"));
    EXPECT_TRUE(PlayerPrefs::DeleteKey("volume"));
    EXPECT_FALSE(PlayerPrefs::HasKey("volume"));
    EXPECT_TRUE(PlayerPrefs::Save());

    TestEngine next;  // each engine (and so each test) starts from an empty store
    EXPECT_FALSE(PlayerPrefs::HasKey("Current Level Index"));
}

TEST_F(PlayerPrefsTest, AnInstalledFileStoreTakesTheWritesAndUninstallsItselfWhenDestroyed) {
    const std::string path = PathOf("nested/folder/prefs.db");  // the folders are created
    {
        auto store = OpenClean(path);
        ASSERT_TRUE(store);
        // Install gets a bare pointer and the unique_ptr stays the owner; its destruction at the
        // end of this block is what uninstalls the store.
        PlayerPrefs::Install(store.get());
        EXPECT_EQ(&PlayerPrefs::Current(), store.get());
        PlayerPrefs::SetInt("RemoveAds", 1);
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("GDPR", 1);
    }
    EXPECT_EQ(PlayerPrefs::installedStore(), nullptr);
    EXPECT_FALSE(PlayerPrefs::HasKey("GDPR"));  // the built-in store again
    auto store = OpenClean(path);
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->HasKey("RemoveAds"));
    EXPECT_EQ(store->GetInt("GDPR"), 1);
}

// Sets or clears an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied before the change, since setenv may invalidate the pointer from
        // getenv. An empty old_ records that the variable was not set at all.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    // Not a copy: the name must outlive the guard, which the string literals used here do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(PrefsPathTest, DefaultPathFollowsXdgDataHomeThenHome) {
    ScopedEnv home("HOME", "/home/pilot");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg");
        EXPECT_EQ(DefaultPrefsPath(), "/data/xdg/dronestrike/prefs.db");
    }
    {
        // A relative value counts as unset, so HOME decides the path.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored");
        EXPECT_EQ(DefaultPrefsPath(), "/home/pilot/.local/share/dronestrike/prefs.db");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(DefaultPrefsPath(), "/home/pilot/.local/share/dronestrike/prefs.db");
        EXPECT_EQ(ResolvePrefsPath(""), "/home/pilot/.local/share/dronestrike/prefs.db");
        EXPECT_EQ(ResolvePrefsPath("saves/my prefs.db"), "saves/my prefs.db");
    }
}

}  // namespace
}  // namespace platform::testing
