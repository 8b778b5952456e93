/*
 * Checks helpers that classify and search engine objects and data assets, and helpers that sum up
 * a list of asynchronous operations. The object tests build placed, detached, hidden and inactive
 * objects and compare which of them each helper accepts. The async tests install a scene manager
 * over a fixture folder, start scene loads through it and step the engine until they settle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Game/AsyncUtility.h"
#include "Game/ResourcesUtility.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Behaviour.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Engine.h"
#include "tests/support/TestEngine.h"

namespace {

using Game::AsyncUtility;
using Game::ResourcesUtility;
using platform::GameObject;
using platform::HideFlags;

class Button : public platform::Behaviour {};
class Settings : public platform::DataAsset {};

class ResourcesUtilityTest : public platform::testing::EngineTest {};

TEST_F(ResourcesUtilityTest, TemplatesAreTheObjectsOfNoLoadedScene) {
    GameObject& placed = CreateObject("placed");
    auto detached = GameObject::CreateDetached("template");
    EXPECT_TRUE(ResourcesUtility::IsSceneObject(placed));
    EXPECT_TRUE(ResourcesUtility::IsPrefab(*detached));

    // Having a scene is not enough: the object added here belongs to one that was created but not
    // loaded, and it still counts as a template.
    platform::Scene& pending = engine().CreateScene("pending");
    GameObject& notYetLoaded = pending.AddRoot(GameObject::CreateDetached("waiting"));
    EXPECT_TRUE(ResourcesUtility::IsPrefab(notYetLoaded));
}

TEST_F(ResourcesUtilityTest, OnlyTheExactNotEditableAndHideAndDontSaveFlagsCount) {
    GameObject& g = CreateObject("g");
    // Row four shows that the flags are compared as a whole: testing the NotEditable bit alone
    // would reject it, yet it must stay editable.
    const std::pair<HideFlags, bool> cases[] = {
        {HideFlags::None, true},
        {HideFlags::NotEditable, false},
        {HideFlags::HideAndDontSave, false},
        {HideFlags::NotEditable | HideFlags::HideInHierarchy, true},  // not exactly 8
        {HideFlags::DontSave, true},
    };
    for (const auto& [flags, editable] : cases) {
        g.hideFlags(flags);
        EXPECT_EQ(ResourcesUtility::IsEditable(g), editable) << int(flags);
        EXPECT_EQ(ResourcesUtility::IsEditableGameObject(g), editable) << int(flags);
    }
}

TEST_F(ResourcesUtilityTest, ObjectSearchesLeaveOutTemplatesAndHiddenObjects) {
    Button& visible = CreateObject("visible").AddComponent<Button>();
    Button& hiddenButton = CreateObject("hidden").AddComponent<Button>();
    // The flag is set through the component rather than its game object, and that already keeps
    // the button out of the results.
    hiddenButton.hideFlags(HideFlags::HideAndDontSave);
    GameObject& inactive = CreateObject("inactive");
    Button& inactiveButton = inactive.AddComponent<Button>();
    inactive.SetActive(false);
    auto templ = GameObject::CreateDetached("template");
    templ->AddComponent<Button>();

    const std::vector<Button*> found = ResourcesUtility::GetObjectsOfTypeAll<Button>();
    // Four buttons exist and two remain: the hidden one drops out by its flags, the template by
    // being in no loaded scene. Being inactive does not exclude an object. The order is left open,
    // hence the finds below.
    EXPECT_EQ(found.size(), 2u);
    EXPECT_NE(std::find(found.begin(), found.end(), &visible), found.end());
    EXPECT_NE(std::find(found.begin(), found.end(), &inactiveButton), found.end());
    EXPECT_NE(ResourcesUtility::GetObjectOfTypeAll<Button>(), nullptr);

    const std::vector<GameObject*> objects = ResourcesUtility::GetGameObjectsAll();
    EXPECT_EQ(std::find(objects.begin(), objects.end(), templ.get()), objects.end());
    EXPECT_NE(std::find(objects.begin(), objects.end(), &inactive), objects.end());
}

TEST_F(ResourcesUtilityTest, DataAssetsAreFoundByType) {
    EXPECT_EQ(ResourcesUtility::GetDataAssetAll<Settings>(), nullptr);
    Settings& settings = engine().CreateAsset<Settings>();
    EXPECT_EQ(ResourcesUtility::GetDataAssetsAll<Settings>(), std::vector<Settings*>{&settings});
    EXPECT_EQ(ResourcesUtility::GetDataAssetAll<Settings>(), &settings);
}

// Real scene operations from the scene manager over a one-scene fixture.
class AsyncUtilityTest : public platform::testing::EngineTest {
protected:
    AsyncUtilityTest() {
        std::string root = "tests/fixtures/game/ai";
        if (const char* source = std::getenv("DS_SOURCE_DIR")) root = std::string(source) + "/" + root;
        manager = &platform::SceneManager::Install(engine(), root);
    }
    platform::SceneManager* manager = nullptr;
};

TEST_F(AsyncUtilityTest, AnEmptyListIsDoneAndComplete) {
    const std::vector<std::shared_ptr<platform::AsyncOperation>> none;
    EXPECT_TRUE(AsyncUtility::IsDone(none));
    // A mean over no operations would divide 0 by 0, so the empty list needs a result of its own,
    // 1.
    EXPECT_EQ(AsyncUtility::GetProgress(none), 1.0f);
}

TEST_F(AsyncUtilityTest, ProgressIsTheMeanAndDoneWaitsForEveryOperation) {
    ExpectErrors();  // the load of a missing build index reports why it failed
    auto load = manager->LoadSceneAsync(0, platform::LoadSceneMode::Additive);
    // Index 7 does not exist in the one-scene fixture. The call still returns an operation,
    // already done, which counts as 1 in the mean.
    auto failed = manager->LoadSceneAsync(7, platform::LoadSceneMode::Additive);
    const std::vector<std::shared_ptr<platform::AsyncOperation>> ops{load, failed};
    ASSERT_TRUE(failed->isDone());
    ASSERT_FALSE(load->isDone());
    EXPECT_FALSE(AsyncUtility::IsDone(ops));
    // With the load at 0.5, for example, the mean is (0.5 + 1) / 2 = 0.75.
    EXPECT_FLOAT_EQ(AsyncUtility::GetProgress(ops), (load->progress() + 1.0f) / 2.0f);

    manager->WaitForBackgroundWork();
    // The cap of five frames turns a load that never ends into a failed check instead of an
    // endless loop.
    for (int i = 0; i < 5 && !load->isDone(); ++i) Step();
    EXPECT_TRUE(AsyncUtility::IsDone(ops));
    EXPECT_FLOAT_EQ(AsyncUtility::GetProgress(ops), 1.0f);

    // The raw pointers borrow from the shared ones in ops. The null entry must count as done.
    const std::vector<platform::AsyncOperation*> raw{load.get(), nullptr};
    EXPECT_TRUE(AsyncUtility::IsDone(raw));
}

}  // namespace
