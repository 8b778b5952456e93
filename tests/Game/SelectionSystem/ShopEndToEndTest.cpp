// The drone shop played through its screen: pointer clicks on the authored Next and Buy buttons browse,
// pay and choose; a restart of the engine on the same store file keeps the purchase, the balance and the
// choice, and the hangar scene shows the chosen drone.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Game/GameTypes.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Screen.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/TestEngine.h"

namespace economytest {
namespace {

using namespace platform;

// Plays the shop in two GameSession runs, one after the other on a single prefs file, so the
// second starts from what the first left there. Each session opens the store, installs the shared
// services on its own engine and loads scenes by build index. The test alternates between Tap,
// which sends a click through the scripted input and steps frames, and reads of labels, active
// flags and store keys. Load has to come before Named, TextOf or Tap, since those look objects up
// in the loaded scene. Content is found under DS_SOURCE_DIR, or under the working directory when
// that is unset.
std::filesystem::path FixtureRoot() {
    const char* source = std::getenv("DS_SOURCE_DIR");
    std::filesystem::path base = source ? std::filesystem::path(source) : std::filesystem::current_path();
    return base / "tests" / "fixtures" / "economy";
}

// One run of the game: an engine with the UI, scripted input and the content of the fixture, on the
// store file given.
class GameSession {
public:
    explicit GameSession(const std::string& storePath) {
        PrefsOpenResult opened = PrefsStore::Open(storePath);
        EXPECT_EQ(opened.status, PrefsOpenStatus::Opened) << opened.message;
        store_ = std::move(opened.store);
        // PlayerPrefs gets a bare pointer while store_ keeps ownership; the next session's
        // constructor replaces it and TearDown clears it.
        PlayerPrefs::Install(store_.get());
        Game::RegisterAllTypes(TypeRegistry::Global());
        Screen::SetSize(1280, 720);
        UiSystem::Install(engine_.engine());
        InputSystem::Install(engine_.engine()).SetSource(&input_);
        scenes_ = &SceneManager::Install(engine_.engine(), FixtureRoot());
        scenes_->database().SetErrorReporter(
            [this](const ContentError& e) { errors_.push_back(e.ToString()); });
    }

    ~GameSession() {
        for (const LogEntry& e : engine_.log().entries())
            if (e.level == LogLevel::Error) ADD_FAILURE() << "error logged: " << e.message;
    }

    // Uses EXPECT rather than ASSERT because a fatal assertion needs a void function; the result
    // lets the test return early instead. The one step runs a frame before labels are read.
    bool Load(int buildIndex) {
        const bool loaded = scenes_->LoadScene(buildIndex) != nullptr;
        EXPECT_TRUE(loaded) << ::testing::PrintToString(errors_);
        engine_.Step();
        return loaded;
    }

    GameObject& Named(const std::string& name) {
        GameObject* found = nullptr;
        // Inactive objects are visited too, which the checks on hidden objects such as "Locked"
        // rely on. The visit stops at the first match, so names should be unique in a scene.
        engine_.engine().VisitLoadedObjects(true, [&](GameObject& g) {
            if (g.name() == name) found = &g;
            return found == nullptr;
        });
        if (!found) throw std::runtime_error("no object named " + name);
        return *found;
    }
    const std::string& TextOf(const std::string& name) { return Named(name).GetComponent<Text>()->text(); }

    // A pointer click on the button, where a player would tap it.
    void Tap(const std::string& button) {
        Vector2 at;
        // A failed ASSERT leaves Tap only; the calling test goes on.
        ASSERT_TRUE(UiSystem::Current()->FindClickPoint(Named(button), at)) << button;
        input_.ClickAt({at.x, at.y});
        engine_.Step(3);
    }

    PrefsStore& store() { return *store_; }

private:
    // The store outlives the engine: tearing the scene down still runs the components' disable steps.
    std::unique_ptr<PrefsStore> store_;
    platform::testing::TestEngine engine_;
    ScriptedInputSource input_;
    SceneManager* scenes_ = nullptr;
    std::vector<std::string> errors_;
};

class ShopEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock ticks give each test a directory of its own, so no store from an earlier run
        // is picked up.
        dir_ = std::filesystem::temp_directory_path() /
               ("ds-economy-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        PlayerPrefs::Install(nullptr);
        // With an error code, remove_all reports a failed cleanup here instead of throwing.
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    std::string StorePath() const { return (dir_ / "prefs.db").string(); }

private:
    std::filesystem::path dir_;
};

TEST_F(ShopEndToEndTest, ABoughtDroneStaysBoughtAndChosenAfterARestart) {
    {
        // The braces destroy this session, engine and store included, before the next one opens
        // the same file; that makes it a restart.
        GameSession game(StorePath());
        if (!game.Load(0)) return;
        EXPECT_EQ(game.TextOf("Name"), "Scout");
        EXPECT_FALSE(game.Named("Locked").activeSelf());
        EXPECT_EQ(game.TextOf("Chosen"), "Chosen: 0");
        EXPECT_EQ(game.TextOf("Percent"), "60%");

        game.Tap("Next");
        game.Tap("Next");
        EXPECT_EQ(game.TextOf("Name"), "Titan");
        EXPECT_EQ(game.TextOf("Price"), "Price: 300");
        EXPECT_TRUE(game.Named("Locked").activeSelf());
        EXPECT_EQ(game.TextOf("Percent"), "46%");
        EXPECT_FALSE(game.store().HasKey("coins")) << "browsing spends nothing";

        game.Tap("Buy");
        // 300 paid with 200 left means the shop began from 500 although no "coins" key existed.
        // The -1 default tells a missing key from a stored 0.
        EXPECT_EQ(game.store().GetInt("coins", -1), 200);
        EXPECT_EQ(game.store().GetInt("owned Titan", -1), 1);
        // The choice is stored as an index: two steps on from Scout at 0 gives 2.
        EXPECT_EQ(game.store().GetInt("selected drone", -1), 2);
        EXPECT_FALSE(game.Named("Locked").activeSelf());
        EXPECT_EQ(game.TextOf("Chosen"), "Chosen: 2");

        game.Tap("Buy");
        EXPECT_EQ(game.store().GetInt("coins", -1), 200) << "too few coins for a second Titan";
        game.Tap("Next");
        EXPECT_EQ(game.TextOf("Name"), "Titan") << "the last drone holds";
    }
    {
        GameSession game(StorePath());
        if (!game.Load(1)) return;
        EXPECT_FALSE(game.Named("Scout Model").activeSelf());
        EXPECT_FALSE(game.Named("Striker Model").activeSelf());
        EXPECT_TRUE(game.Named("Titan Model").activeSelf());

        if (!game.Load(0)) return;
        EXPECT_EQ(game.TextOf("Name"), "Titan") << "the shop opens on the saved choice";
        EXPECT_FALSE(game.Named("Locked").activeSelf());
        EXPECT_EQ(game.TextOf("Chosen"), "Chosen: 2");
        EXPECT_EQ(game.store().GetInt("coins", -1), 200);
        // Striker was passed while browsing, so its key must still be absent, which reads as the
        // default -1.
        EXPECT_EQ(game.store().GetInt("owned Striker", -1), -1) << "nothing else was bought";
    }
}

}  // namespace
}  // namespace economytest
