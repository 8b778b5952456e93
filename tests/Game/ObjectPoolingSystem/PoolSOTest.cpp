/*
 * Follows a pool asset through its life: Initialize clones a template a fixed number of times
 * under a container, Spawn activates and hands out one instance, Dump deactivates it and puts it
 * back, and Terminate empties the pool. The tests compare the pool's own count with the
 * container's children and with the counters each Shell keeps, so a lost, doubled or extra
 * instance shows up in at least one of them. Many cases concern returns at awkward moments: twice,
 * through deactivation, after Terminate, or to the wrong pool.
 */
#include <gtest/gtest.h>

#include <set>

#include "tests/Game/ObjectPoolingSystem/PoolTestSupport.h"

namespace pooltest {
namespace {

using Game::ObjectPoolingSystem::PoolableObjectBehaviour;
using Game::ObjectPoolingSystem::PoolSO;
using platform::GameObject;
using platform::Ref;

class PoolSOTest : public PoolTest {
protected:
    // Built as a member initializer, which works because the base fixture, and with it the engine,
    // is constructed first.
    GameObject& container = CreateObject("Container");
};

TEST_F(PoolSOTest, APoolHandsOutItsInstancesUntilEmptyAndNeverGrows) {
    // Moved off the origin before the fill, so that the position check below can tell the
    // container's place from a default one.
    container.transform().position({5, 0, 0});
    PoolSO& pool = MakePool(MakeShellTemplate(), 3);
    pool.Initialize(&container.transform());

    EXPECT_TRUE(pool.isInitalized());
    EXPECT_EQ(pool.itemsPooled(), 3);
    ASSERT_EQ(container.childCount(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        GameObject& instance = container.childAt(i);
        EXPECT_FALSE(instance.activeSelf());
        EXPECT_NEAR(instance.transform().position().x, 5, 1e-5) << "made at the container's position";
        Shell& shell = *instance.GetComponent<Shell>();
        EXPECT_TRUE(shell.isInPool());
        EXPECT_TRUE(shell.BelongsTo(&pool));
    }

    std::set<GameObject*> handedOut;
    // A set drops duplicates, so a size of 3 means three different pointers. A null would count as
    // one of them, hence the separate check for it.
    for (int i = 0; i < 3; ++i) handedOut.insert(pool.Spawn());
    EXPECT_EQ(handedOut.size(), 3u);
    EXPECT_EQ(handedOut.count(nullptr), 0u);
    EXPECT_EQ(pool.Spawn(), nullptr) << "an empty pool gives nothing";
    EXPECT_FALSE(pool.hasPooledItems());
    // Still 3 children: the refused fourth Spawn created nothing.
    EXPECT_EQ(container.childCount(), 3u);

    GameObject* back = *handedOut.begin();
    EXPECT_TRUE(back->activeSelf());
    EXPECT_EQ(back->transform().parent(), &container.transform()) << "an instance stays under its container";
    ShellOf(back).Dump();
    EXPECT_FALSE(back->activeSelf());
    // The other two are still out, so the instance just returned is the only one the pool can
    // give.
    EXPECT_EQ(pool.Spawn(), back);
    EXPECT_EQ(log().Count(platform::LogLevel::Warning), 0u);
}

TEST_F(PoolSOTest, EveryHandOutRunsOnSpawnedAndEveryReturnOnDumpedOnce) {
    PoolSO& pool = MakePool(MakeShellTemplate(), 2);
    pool.Initialize(&container.transform());

    Shell& shell = ShellOf(pool.Spawn());
    EXPECT_EQ(shell.spawned, 1) << "the first hand-out of a fresh instance counts too";
    EXPECT_FALSE(shell.isInPool());
    shell.Dump();
    shell.Dump();
    EXPECT_EQ(shell.dumped, 1) << "returning twice is harmless";
    EXPECT_EQ(pool.itemsPooled(), 2);

    // Both instances are pooled at this point, yet the one returned last comes out first. The test
    // relies on that order.
    EXPECT_EQ(&ShellOf(pool.Spawn()), &shell);
    EXPECT_EQ(shell.spawned, 2);
    shell.Spawn();
    EXPECT_EQ(shell.spawned, 2) << "the hand-out step does nothing for an instance that is out";
}

TEST_F(PoolSOTest, InitializingTwiceCreatesTheInstancesOnce) {
    PoolSO& pool = MakePool(MakeShellTemplate(), 4);
    pool.Initialize(&container.transform());
    // A second fill would leave 8 children instead of 4.
    pool.Initialize(&container.transform());
    EXPECT_EQ(container.childCount(), 4u);
    EXPECT_EQ(pool.itemsPooled(), 4);
}

TEST_F(PoolSOTest, AnInstanceThatDumpsOnDisableReturnsWhenAnyCodeDeactivatesIt) {
    PoolSO& pool = MakePool(MakeShellTemplate(true), 2);
    pool.Initialize(&container.transform());
    EXPECT_EQ(pool.itemsPooled(), 2) << "deactivation during creation is not a return";

    GameObject* spawned = pool.Spawn();
    Shell& shell = ShellOf(spawned);
    // No pool method is called here; the instance's own disable step performs the return.
    spawned->SetActive(false);
    EXPECT_TRUE(shell.isInPool());
    EXPECT_EQ(shell.dumped, 1);
    EXPECT_EQ(pool.itemsPooled(), 2);

    // A parent's deactivation disables it too.
    pool.Spawn();
    pool.Spawn();
    // Both instances are out now, so the count gets from 0 back to 2 only if each one returns
    // itself when its parent goes inactive.
    container.SetActive(false);
    EXPECT_EQ(pool.itemsPooled(), 2);
}

TEST_F(PoolSOTest, AnExplicitReturnOfAnInstanceThatDumpsOnDisableRunsOnDumpedOnce) {
    PoolSO& pool = MakePool(MakeShellTemplate(true), 2);
    pool.Initialize(&container.transform());
    Shell& shell = ShellOf(pool.Spawn());
    // Dump deactivates the object, which runs the disable step, which asks for a return again
    // while the first is still in progress.
    shell.Dump();
    EXPECT_EQ(shell.dumped, 1) << "the nested return from the disable step is suppressed";
    EXPECT_FALSE(shell.gameObject().activeSelf());
    EXPECT_EQ(pool.itemsPooled(), 2);
    // Draining the pool to the end would expose a double entry, as a third Spawn would then
    // succeed.
    EXPECT_NE(pool.Spawn(), nullptr);
    EXPECT_NE(pool.Spawn(), nullptr);
    EXPECT_EQ(pool.Spawn(), nullptr) << "the set holds the instance once";
}

TEST_F(PoolSOTest, SpawnAtAPoseDeliversTheInstanceAlreadyPlacedToItsEnableSteps) {
    PoolSO& pool = MakePool(MakeShellTemplate(), 2);
    pool.Initialize(&container.transform());
    const auto turn = platform::math::Euler(0, 45, 0);
    // Shell records its position in OnEnable, so enabledAt.y is 2 only if the pose is applied
    // before activation. Placed afterwards, it would have recorded the container's height of 0.
    GameObject* spawned = pool.Spawn({1, 2, 3}, turn);
    Shell& shell = ShellOf(spawned);
    EXPECT_NEAR(shell.enabledAt.y, 2, 1e-5);
    EXPECT_NEAR(spawned->transform().position().z, 3, 1e-5);
    EXPECT_NEAR(platform::math::Angle(spawned->transform().rotation(), turn), 0, 1e-3);
}

TEST_F(PoolSOTest, AfterTerminateThePoolIsEmptyUntilTheNextInitializeMakesAFreshSet) {
    PoolSO& pool = MakePool(MakeShellTemplate(), 3);
    pool.Initialize(&container.transform());
    // This instance stays out across Terminate, so that it can come back during the next fill.
    Shell& old = ShellOf(pool.Spawn());
    pool.Terminate();
    EXPECT_FALSE(pool.isInitalized());
    EXPECT_EQ(pool.itemsPooled(), 0);
    EXPECT_EQ(pool.Spawn(), nullptr);

    GameObject& next = CreateObject("Next Container");
    // A different container makes the two fills distinguishable: a fresh instance has this one as
    // its parent, an old one doesn't.
    pool.Initialize(&next.transform());
    EXPECT_EQ(next.childCount(), 3u);
    EXPECT_EQ(pool.itemsPooled(), 3);

    // An instance of the earlier fill that comes back is put away but never taken back.
    old.Dump();
    EXPECT_FALSE(old.gameObject().activeSelf());
    EXPECT_EQ(old.dumped, 1);
    EXPECT_EQ(pool.itemsPooled(), 3);
    // Every hand-out is checked for its parent, so the old instance would be noticed even if it
    // had replaced a fresh one and left the count at 3.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pool.Spawn()->transform().parent(), &next.transform());
    EXPECT_EQ(pool.Spawn(), nullptr);
}

TEST_F(PoolSOTest, AReturnAfterTerminationDoesNotReachTheNextFill) {
    PoolSO& pool = MakePool(MakeShellTemplate(true), 2);
    pool.Initialize(&container.transform());
    pool.Spawn();
    pool.Spawn();
    pool.Terminate();
    container.SetActive(false);  // both come back while the pool is terminated
    EXPECT_EQ(pool.itemsPooled(), 0);
    // The count is 2 and not 4, so the two late returns were dropped rather than kept for this
    // fill.
    pool.Initialize(&CreateObject("Next").transform());
    EXPECT_EQ(pool.itemsPooled(), 2);
}

TEST_F(PoolSOTest, AnInstanceWhoseObjectIsGoneIsNeverHandedOut) {
    PoolSO& pool = MakePool(MakeShellTemplate(), 3);
    pool.Initialize(&container.transform());
    GameObject& destroyed = container.childAt(0);
    GameObject& queued = container.childAt(1);
    GameObject& kept = container.childAt(2);
    // One object is gone at once, the other is only queued until the next step. Neither counts
    // from here on, which takes the pool from 3 to 1 before any step has run.
    platform::DestroyImmediate(destroyed);
    platform::Destroy(queued);
    EXPECT_EQ(pool.itemsPooled(), 1);
    EXPECT_EQ(pool.Spawn(), &kept);
    EXPECT_EQ(pool.Spawn(), nullptr);
    // The step carries out the queued destruction, leaving only the kept instance under the
    // container.
    Step();
    EXPECT_EQ(container.childCount(), 1u);
}

TEST_F(PoolSOTest, AnInstanceOfAnotherPoolOrOneAlreadyInThePoolIsIgnored) {
    PoolSO& pool = MakePool(MakeShellTemplate(), 2);
    PoolSO& other = MakePool(MakeShellTemplate(), 2);
    pool.Initialize(&container.transform());
    other.Initialize(&container.transform());
    GameObject* foreign = other.Spawn();
    // The foreign instance must stay active: a pool that ignores a return must not deactivate the
    // object either.
    pool.Dump(&ShellOf(foreign));
    EXPECT_TRUE(foreign->activeSelf());
    EXPECT_EQ(pool.itemsPooled(), 2);
    // Both pools share the container and this one was filled first, so child 0 is its own instance
    // and is already pooled.
    pool.Dump(container.childAt(0).GetComponent<Shell>());
    pool.Dump(nullptr);
    EXPECT_EQ(pool.itemsPooled(), 2);
}

TEST_F(PoolSOTest, MissingTemplateOrContainerIsReportedAndLeavesThePoolUninitialized) {
    ExpectErrors();
    PoolSO& noTemplate = engine().CreateAsset<PoolSO>();
    noTemplate.Initialize(&container.transform());
    PoolSO& noContainer = MakePool(MakeShellTemplate(), 2);
    noContainer.Initialize(nullptr);
    EXPECT_FALSE(noTemplate.isInitalized());
    EXPECT_FALSE(noContainer.isInitalized());
    // One error for each refused Initialize, and no instance is created on the way.
    EXPECT_EQ(log().Count(platform::LogLevel::Error), 2u);
    EXPECT_EQ(container.childCount(), 0u);
}

TEST_F(PoolSOTest, APoolOfNoInstancesIsStillInitialized) {
    PoolSO& pool = MakePool(MakeShellTemplate(), 0);
    pool.Initialize(&container.transform());
    // Being initialized is a state of its own and can't be inferred from the number of pooled
    // items.
    EXPECT_TRUE(pool.isInitalized());
    EXPECT_EQ(pool.Spawn(), nullptr);
}

TEST_F(PoolSOTest, PoolableObjectBehaviourRaisesItsEventsOnEveryHandOutAndReturn) {
    auto tmpl = GameObject::CreateDetached("Effect");
    auto& recorder = tmpl->AddComponent<Recorder>();
    auto& poolable = tmpl->AddComponent<PoolableObjectBehaviour>();
    // The listener is bound on the template, by the method name registered for Recorder. Cloning
    // has to redirect it to the copy's recorder, or every instance would report to the template.
    ASSERT_TRUE(poolable.onSpawned.AddPersistentListener(recorder, "Spawned"));
    ASSERT_TRUE(poolable.onDumped.AddPersistentListener(recorder, "Dumped"));
    PoolSO& pool = MakePool(poolable, 2);
    pool.Initialize(&container.transform());

    GameObject* effect = pool.Spawn();
    Recorder& copy = *effect->GetComponent<Recorder>();
    EXPECT_NE(&copy, &recorder) << "the listener points at the instance's own recorder";
    EXPECT_EQ(copy.spawned, 1);
    effect->GetComponent<PoolableObjectBehaviour>()->Dump();
    effect->GetComponent<PoolableObjectBehaviour>()->Dump();
    EXPECT_EQ(copy.dumped, 1);
    // Taking both instances guarantees that the first effect is out again, whatever the order, so
    // its count goes from 1 to 2.
    pool.Spawn();
    pool.Spawn();
    EXPECT_EQ(copy.spawned, 2);
    EXPECT_EQ(recorder.spawned, 0);

    // Dump is bindable: content can return an instance from any event.
    platform::VoidBindableEvent finished;
    ASSERT_TRUE(finished.AddPersistentListener(*effect->GetComponent<PoolableObjectBehaviour>(), "Dump"));
    // The effect is out at this moment, so the bound Dump is a real return and the count goes from
    // 1 to 2.
    finished.Invoke();
    EXPECT_EQ(copy.dumped, 2);
}

}  // namespace
}  // namespace pooltest
