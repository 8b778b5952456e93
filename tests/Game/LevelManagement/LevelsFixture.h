#pragma once
// An engine with the game's types and a scene manager over the small levels fixture: a menu with the
// level selection screen (and the scene manager), the gameplay scene hosting every level, and the
// second level's own scene. Levels: Outpost (unlocked from the start), Canyon (with its own scene),
// Ridge (no level template).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Game/GameTypes.h"
#include "Game/LevelManagement/LevelData.h"
#include "Game/LevelManagement/LevelManager.h"
#include "Game/LevelManagement/LevelsData.h"
#include "Game/SceneManagement/GameSceneManager.h"
#include "Game/Singletons.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/reflect/TypeRegistry.h"
#include "tests/support/TestEngine.h"

namespace leveltest {

using Game::LevelManagement::LevelData;
using Game::LevelManagement::LevelManager;
using Game::LevelManagement::LevelsData;

inline std::filesystem::path LevelsFixtureRoot() {
    std::filesystem::path source;
    if (const char* dir = std::getenv("DS_SOURCE_DIR"))
        source = dir;
    else
        source = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
    return source / "tests" / "fixtures" / "levels";
}

// Build indices of the fixture.
constexpr int kMenu = 0;
constexpr int kGameplay = 1;
constexpr int kCanyon = 2;

// The game's types and the fixture's content on an engine; usable with any TestEngine.
class LevelWorld {
public:
    explicit LevelWorld(platform::testing::TestEngine& test) : test_(test) {
        Game::RegisterAllTypes(platform::TypeRegistry::Global());
        test.engine().AddSystem<platform::AudioSystem>();
        platform::InputSystem::Install(test.engine()).SetSource(&input_);
        sm_ = &platform::SceneManager::Install(test.engine(), LevelsFixtureRoot());
        test.frameTime(0.1);
    }

    platform::SceneManager& sceneManager() { return *sm_; }

    LevelsData& Levels() { return *Asset<LevelsData>("assets/Levels.asset.json"); }
    LevelData& Outpost() { return *Asset<LevelData>("assets/Outpost.asset.json"); }
    LevelData& Canyon() { return *Asset<LevelData>("assets/Canyon.asset.json"); }
    LevelData& Ridge() { return *Asset<LevelData>("assets/Ridge.asset.json"); }

    template <class T>
    T* Asset(const std::string& path) {
        T* asset = sm_->database().LoadAsset<T>(path);
        EXPECT_NE(asset, nullptr) << path;
        return asset;
    }

    // Loads a scene of the fixture at once, as the only scene.
    platform::Scene& Load(int buildIndex) {
        platform::Scene* scene = sm_->LoadScene(buildIndex);
        EXPECT_NE(scene, nullptr) << buildIndex;
        return *scene;
    }

    // Frames (after the background reader has caught up) until the game's scene manager is idle.
    void FrameUntilIdle(int limit = 200) {
        auto* manager = Game::SceneManagement::GameSceneManager::Instance();
        for (int n = 0; manager && manager->IsLoading() && n < limit; ++n) {
            sm_->WaitForBackgroundWork();
            test_.Step();
        }
    }

    std::vector<std::string> LoadedNames() const {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < test_.engine().sceneCount(); ++i)
            if (test_.engine().sceneAt(i).isLoaded()) names.push_back(test_.engine().sceneAt(i).name());
        return names;
    }

    // Finds an object of the loaded scenes by name (also inactive ones).
    platform::GameObject* Find(std::string_view name) const {
        platform::GameObject* found = nullptr;
        test_.engine().VisitLoadedObjects(true, [&](platform::GameObject& go) {
            if (go.name() != name) return true;
            found = &go;
            return false;
        });
        return found;
    }

private:
    platform::testing::TestEngine& test_;
    platform::ScriptedInputSource input_;
    platform::SceneManager* sm_ = nullptr;
};

class LevelsTest : public platform::testing::EngineTest {
protected:
    LevelsTest() : world(*this) {}

    LevelWorld world;
};

}  // namespace leveltest
