/*
 * Exercises a component that fills a list of pools as its object wakes and terminates them as the
 * object is destroyed. The tests build it on an inactive object, set its fields and only then
 * activate the object, so the wake-up step sees the finished setup. The pools are assets that live
 * apart from the scene, so their state can still be read after the initializer's object, or its
 * whole scene, is gone.
 */
#include <gtest/gtest.h>

#include "Game/ObjectPoolingSystem/PoolInitalizer.h"
#include "tests/Game/ObjectPoolingSystem/PoolTestSupport.h"

namespace pooltest {
namespace {

using Game::ObjectPoolingSystem::PoolInitalizer;
using Game::ObjectPoolingSystem::PoolSO;
using platform::GameObject;
using platform::Ref;

class PoolInitalizerTest : public PoolTest {
protected:
    // An initializer on a new object whose container is that object's own transform.
    PoolInitalizer& MakeInitializer(std::initializer_list<PoolSO*> pools, bool onAwake = true, bool onDestroy = true) {
        GameObject& go = CreateObject("Pools");
        // The object stays inactive while the component is configured. On an active object the
        // wake-up step would run inside AddComponent and find an empty pool list.
        go.SetActive(false);
        auto& init = go.AddComponent<PoolInitalizer>();
        init.Reset();
        init.m_intializeOnAwake = onAwake;
        init.m_terminateOnDestroy = onDestroy;
        for (PoolSO* p : pools) init.m_pools.push_back(Ref<PoolSO>(p));
        go.SetActive(true);
        return init;
    }
};

TEST_F(PoolInitalizerTest, FillsItsPoolsUnderItsContainerWhenCreatedAndEmptiesThemWhenDestroyed) {
    PoolSO& bullets = MakePool(MakeShellTemplate(), 3);
    PoolSO& sparks = MakePool(MakeShellTemplate(), 2);
    PoolInitalizer& init = MakeInitializer({&bullets, &sparks});
    EXPECT_FALSE(init.container.useVariable);
    EXPECT_EQ(init.container.value().get(), &init.transform()) << "reset points the container at its own transform";
    // Both pools share the one container: 3 bullets and 2 sparks make 5 children.
    EXPECT_EQ(init.gameObject().childCount(), 5u);
    EXPECT_EQ(bullets.itemsPooled(), 3);
    EXPECT_EQ(sparks.itemsPooled(), 2);

    platform::Destroy(init.gameObject());
    // Destroy only queues the object, so a step has to pass before the teardown can be seen in the
    // pools.
    Step();
    EXPECT_FALSE(bullets.isInitalized());
    EXPECT_FALSE(sparks.isInitalized());
    EXPECT_EQ(bullets.Spawn(), nullptr);
}

TEST_F(PoolInitalizerTest, TheFlagsKeepCreationAndDestructionFromTouchingThePools) {
    PoolSO& bullets = MakePool(MakeShellTemplate(), 2);
    PoolInitalizer& idle = MakeInitializer({&bullets}, false, false);
    EXPECT_FALSE(bullets.isInitalized());
    // The flag gates only the automatic fill; a direct call still creates the 2 instances.
    idle.Initialize();
    EXPECT_EQ(bullets.itemsPooled(), 2);
    platform::Destroy(idle.gameObject());
    Step();
    EXPECT_TRUE(bullets.isInitalized()) << "a pool left initialized keeps its set";
    EXPECT_EQ(bullets.itemsPooled(), 0) << "but the destroyed instances are never handed out";
    EXPECT_EQ(bullets.Spawn(), nullptr);
}

TEST_F(PoolInitalizerTest, APoolOutlivesItsSceneAndIsFilledAgainByTheNextScenesInitializer) {
    // With dump-on-disable set, the instance still out may try to return while its scene is torn
    // down. The count of 0 after the unload shows that it isn't kept.
    PoolSO& bullets = MakePool(MakeShellTemplate(true), 2);
    platform::Scene& first = engine().CreateScene("First");
    engine().LoadScene(first);
    engine().SetActiveScene(first);
    MakeInitializer({&bullets});
    bullets.Spawn();  // still out when the scene goes
    engine().UnloadScene(first);
    EXPECT_FALSE(bullets.isInitalized());
    EXPECT_EQ(bullets.itemsPooled(), 0);

    platform::Scene& second = engine().CreateScene("Second");
    engine().LoadScene(second);
    engine().SetActiveScene(second);
    PoolInitalizer& next = MakeInitializer({&bullets});
    EXPECT_EQ(bullets.itemsPooled(), 2);
    GameObject* a = bullets.Spawn();
    GameObject* b = bullets.Spawn();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->scene(), &second);
    EXPECT_EQ(b->transform().parent(), &next.transform());
    // Two hand-outs and then null: nothing from the first scene is left in the pool.
    EXPECT_EQ(bullets.Spawn(), nullptr);
}

TEST_F(PoolInitalizerTest, ContainerInAVariableIsReadWhenTheInitializerRuns) {
    auto& where = engine().CreateAsset<Game::TransformVariableSO>();
    GameObject& holder = CreateObject("Holder");
    where.SetValue(Ref<platform::Transform>(holder.transform()));
    PoolSO& bullets = MakePool(MakeShellTemplate(), 2);
    GameObject& go = CreateObject("Pools");
    go.SetActive(false);
    auto& init = go.AddComponent<PoolInitalizer>();
    // Reset isn't called here, so the container comes from the variable alone and the instances
    // land under the holder, not under the initializer's own object.
    init.container = Game::TransformReference(Ref<Game::TransformVariableSO>(where));
    init.m_pools.push_back(Ref<PoolSO>(bullets));
    go.SetActive(true);
    EXPECT_EQ(holder.childCount(), 2u);
}

}  // namespace
}  // namespace pooltest
