// A mission started on its own, with the player at the controls, gets the run-long managers the boot
// scene would have placed: they are there once, and they outlive the scene loads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "EngineSystems.h"
#include "Game/SceneManagement/GameSceneManager.h"
#include "Game/Singletons.h"
#include "ProjectSettings.h"
#include "RegisterTypes.h"
#include "RunManagers.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsStore.h"

namespace app {
namespace {

// Builds an engine on a manual clock, installs the game's systems, scene manager and project
// settings, then calls PlaceRunManagers by hand and loads two scenes by index. The test takes the
// singleton's address before the loads and compares it after each one, so a replaced manager shows
// up as a changed pointer. ContentDir supplies the content root: DS_SOURCE_DIR when it is set,
// otherwise a path worked out from this source file.
std::string ContentDir() {
    const char* source = std::getenv("DS_SOURCE_DIR");
    return source ? std::string(source) + "/content"
                  : (std::filesystem::path(__FILE__).parent_path() / "../../../content").string();
}

TEST(RunManagersTest, AMissionOnItsOwnGetsOneSceneManagerThatOutlivesItsLoads) {
    RegisterAllTypes();
    platform::PrefsStore store;
    // Installed before the engine's block opens and removed after it closes, so the store is still
    // in place while the engine is destroyed.
    platform::PlayerPrefs::Install(&store);
    {
        platform::ManualClock clock;
        platform::Engine engine(&clock);
        InstallEngineSystems(engine, 1);
        platform::InputSystem::Install(engine);
        platform::SceneManager& scenes = platform::SceneManager::Install(engine, ContentDir());
        ASSERT_TRUE(LoadProjectSettings(scenes.database()));

        ASSERT_TRUE(PlaceRunManagers(scenes.database()));
        ASSERT_TRUE(PlaceRunManagers(scenes.database())) << "a second call finds the first";
        auto* manager = Singletons::sceneManager();
        ASSERT_NE(manager, nullptr);
        for (int index : {3, 2}) {
            ASSERT_NE(scenes.LoadScene(index), nullptr);
            clock.Advance(1.0 / 60.0);
            engine.Step();
            EXPECT_EQ(Singletons::sceneManager(), manager) << "after loading scene " << index;
            std::vector<Game::SceneManagement::GameSceneManager*> all;
            // The pointer check cannot see a second manager beside the first, so the instances are
            // counted too.
            engine.FindObjectsOfType(all, true);
            EXPECT_EQ(all.size(), 1u);
        }
        EXPECT_EQ(manager->gameObject().scene(), &engine.dontDestroyOnLoadScene());
    }
    platform::PlayerPrefs::Install(nullptr);
}

}  // namespace
}  // namespace app
