// Pools as content uses them: a pool asset and a template loaded from JSON, filled by the scene's
// initializer on load, emptied when the scene goes, driven by bindable events.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "Game/ObjectPoolingSystem/PoolInitalizer.h"
#include "platform/content/SceneManager.h"
#include "tests/Game/ObjectPoolingSystem/PoolTestSupport.h"

namespace pooltest {
namespace {

using Game::ObjectPoolingSystem::PoolSO;
using platform::GameObject;

// DS_SOURCE_DIR wins when it is set. Otherwise the path is derived from where this source file was
// compiled, which works only while the source tree is still there.
std::filesystem::path FixtureRoot() {
    if (const char* source = std::getenv("DS_SOURCE_DIR"))
        return std::filesystem::path(source) / "tests/fixtures/game/pools";
    return std::filesystem::path(__FILE__).parent_path() / "../../fixtures/game/pools";
}

class PoolContentTest : public PoolTest {
protected:
    // The scene is loaded first, so its initializer has already filled the pool when the asset is
    // fetched. The database returns the same pool object that the scene uses.
    void SetUp() override {
        scenes = &platform::SceneManager::Install(engine(), FixtureRoot());
        ASSERT_NE(scenes->LoadScene(0), nullptr);
        pool = scenes->database().LoadAsset<PoolSO>("assets/Sparks.asset.json");
        ASSERT_NE(pool, nullptr);
    }
    // Visits inactive objects too and stops at the first match, since returning false ends the
    // visit. A missing name throws, so callers can use the result without a null check.
    GameObject& Named(const char* name) {
        GameObject* found = nullptr;
        engine().VisitLoadedObjects(true, [&](GameObject& g) {
            if (g.name() == name) found = &g;
            return found == nullptr;
        });
        if (!found) throw std::runtime_error(std::string("no object ") + name);
        return *found;
    }

    platform::SceneManager* scenes = nullptr;
    PoolSO* pool = nullptr;
};

TEST_F(PoolContentTest, TheInitializerFillsThePoolFromTheTemplateWhenTheSceneLoads) {
    GameObject& container = Named("Pools");
    EXPECT_TRUE(pool->isInitalized());
    EXPECT_EQ(pool->itemsPooled(), 3);
    ASSERT_EQ(container.childCount(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(container.childAt(i).activeSelf());
        EXPECT_NEAR(container.childAt(i).transform().position().y, 5, 1e-5);
    }
    // The pool's source object belongs to the loaded template and is not one of the three
    // children.
    EXPECT_TRUE(scenes->database().IsTemplateObject(pool->poolableObject()->gameObject()));
}

TEST_F(PoolContentTest, ABindableEventSpawnsAndTheInstanceReturnsWhenDisabled) {
    // One instance leaves the pool, 3 to 2. It stays under the container and is the only active
    // child, which is how the loop finds it.
    Named("Trigger").GetComponent<Button>()->onPressed.Invoke();
    EXPECT_EQ(pool->itemsPooled(), 2);
    GameObject* spark = nullptr;
    GameObject& container = Named("Pools");
    for (std::size_t i = 0; i < container.childCount(); ++i)
        if (container.childAt(i).activeSelf()) spark = &container.childAt(i);
    ASSERT_NE(spark, nullptr);
    Recorder& recorder = *spark->GetComponent<Recorder>();
    EXPECT_EQ(recorder.spawned, 1);

    // Disabling the object is enough to return it; nothing calls the pool directly.
    spark->SetActive(false);
    EXPECT_EQ(recorder.dumped, 1);
    EXPECT_EQ(pool->itemsPooled(), 3);
}

TEST_F(PoolContentTest, LeavingTheSceneEmptiesThePoolAndComingBackFillsItAgain) {
    // One instance is in use when the scene is left, so the pool must also forget instances it has
    // handed out.
    pool->Spawn();  // out when the scene goes
    ASSERT_NE(scenes->LoadScene(1), nullptr);
    EXPECT_FALSE(pool->isInitalized());
    EXPECT_EQ(pool->itemsPooled(), 0);
    EXPECT_EQ(pool->Spawn(), nullptr);

    ASSERT_NE(scenes->LoadScene(0), nullptr);
    EXPECT_EQ(pool->itemsPooled(), 3);
    // An instance kept from before the scene change could show a count of 2. The fourth Spawn
    // returns null, because the pool holds three and does not grow.
    for (int i = 0; i < 3; ++i) {
        GameObject* spark = pool->Spawn();
        ASSERT_NE(spark, nullptr);
        EXPECT_EQ(spark->GetComponent<Recorder>()->spawned, 1) << "a fresh set of instances";
        EXPECT_EQ(spark->scene(), scenes->GetActiveScene());
    }
    EXPECT_EQ(pool->Spawn(), nullptr);
}

}  // namespace
}  // namespace pooltest
