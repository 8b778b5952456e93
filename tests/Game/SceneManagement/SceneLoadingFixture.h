#pragma once
// An engine with the game's types, audio, scripted input and a scene manager over the small
// scenes-loading build list: Menu (the scene manager's home), Gameplay, Level, Extra and Broken.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Game/GameTypes.h"
#include "Game/SceneManagement/GameSceneManager.h"
#include "Game/SceneManagement/SceneID.h"
#include "Game/Singletons.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/reflect/TypeRegistry.h"
#include "tests/support/TestEngine.h"

namespace scenetest {

inline std::filesystem::path LoadingFixtureRoot() {
    std::filesystem::path source;
    if (const char* dir = std::getenv("DS_SOURCE_DIR"))
        source = dir;
    else
        source = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
    return source / "tests" / "fixtures" / "scenes-loading";
}

using Names = std::vector<std::string>;

class SceneLoadingTest : public platform::testing::EngineTest {
protected:
    SceneLoadingTest() {
        Game::RegisterAllTypes(platform::TypeRegistry::Global());
        engine().AddSystem<platform::AudioSystem>();
        platform::InputSystem::Install(engine()).SetSource(&input);
        sm = &platform::SceneManager::Install(engine(), LoadingFixtureRoot());
        frameTime(0.1);
    }

    // Loads the menu at once and returns its scene manager.
    Game::SceneManagement::GameSceneManager& LoadMenu() {
        EXPECT_NE(sm->LoadScene(0), nullptr);
        auto* manager = Singletons::sceneManager();
        EXPECT_NE(manager, nullptr);
        return *manager;
    }

    Game::SceneManagement::SceneID* Id(const std::string& name) {
        auto* id = sm->database().LoadAsset<Game::SceneManagement::SceneID>("assets/" + name + ".asset.json");
        EXPECT_NE(id, nullptr) << name;
        return id;
    }
    std::vector<platform::Ref<Game::SceneManagement::SceneID>> Ids(std::initializer_list<const char*> names) {
        std::vector<platform::Ref<Game::SceneManagement::SceneID>> ids;
        for (const char* n : names) ids.emplace_back(Id(n));
        return ids;
    }

    // One frame after the background reader has caught up, so frame counts do not depend on it.
    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            sm->WaitForBackgroundWork();
            Step();
        }
    }
    // Steps until the manager is idle (at most `limit` frames); returns the frames stepped.
    int FrameUntilIdle(Game::SceneManagement::GameSceneManager& manager, int limit = 200) {
        int n = 0;
        while (manager.IsLoading() && n < limit) {
            Frame();
            ++n;
        }
        return n;
    }

    Names LoadedNames() {
        Names names;
        for (std::size_t i = 0; i < engine().sceneCount(); ++i)
            if (engine().sceneAt(i).isLoaded()) names.push_back(engine().sceneAt(i).name());
        return names;
    }

    platform::GameObject& LoadingScreen(Game::SceneManagement::GameSceneManager& manager) {
        return *manager.loadingScreen.get();
    }

    platform::ScriptedInputSource input;
    platform::SceneManager* sm = nullptr;
};

}  // namespace scenetest
