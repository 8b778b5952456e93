/*
 * Pins down when the engine calls each lifecycle callback and when objects become unreachable.
 * Recorder behaviours append "label.callback" to one shared journal; a test changes objects,
 * advances frames with Step, and compares what Take returns with the expected order. Changes such
 * as activation show up in the journal at once, while Destroy shows up only at the end of the next
 * Step. Some tests use a Recorder's hook to change objects from inside a callback.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "tests/platform/core/Recorder.h"
#include "tests/support/TestEngine.h"

namespace platform::testing {
namespace {

using Strings = std::vector<std::string>;

class LifecycleTest : public EngineTest {
protected:
    // The journal is a static shared by the whole process, so entries of an earlier test would
    // otherwise show up in this one.
    void SetUp() override { Journal().clear(); }
    // Empties the journal as it reads it, so each expectation covers only what ran since the
    // previous Take.
    Strings Take() {
        Strings s = Journal();
        Journal().clear();
        return s;
    }
};

TEST_F(LifecycleTest, CallbacksRunInEngineOrder) {
    auto& go = CreateObject("a");
    auto& r = go.AddComponent<Recorder>();
    r.label = "a";
    // Awake and OnEnable run at once when added to an active object (label set afterwards).
    EXPECT_EQ(Take(), (Strings{"r.Awake", "r.OnEnable"}));
    Step();
    EXPECT_EQ(Take(), (Strings{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    Step();
    EXPECT_EQ(Take(), (Strings{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    Destroy(go);
    EXPECT_TRUE(Take().empty());
    Step();
    EXPECT_EQ(Take(), (Strings{"a.OnDisable", "a.OnDestroy"})) << "a queued object gets no more per-frame calls";
}

TEST_F(LifecycleTest, ParentBeforeChildrenAndDisabledBehaviourStillAwakes) {
    auto holder = GameObject::CreateDetached("parent");
    GameObject& parent = *holder;
    auto& pr = parent.AddComponent<Recorder>();
    pr.label = "p";
    auto child = GameObject::CreateDetached("child");
    auto& cr = child->AddComponent<Recorder>();
    cr.label = "c";
    auto& disabled = child->AddComponent<Recorder>();
    disabled.label = "d";
    disabled.enabled(false);
    parent.AddChild(std::move(child));
    EXPECT_TRUE(Take().empty()) << "nothing runs outside a loaded scene";
    // Attaching the tree to the active scene wakes it, parent first, then the child's components
    // in the order they were added. The disabled one gets Awake but no OnEnable.
    engine().activeScene()->AddRoot(std::move(holder));
    EXPECT_EQ(Take(), (Strings{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable", "d.Awake"}));
    disabled.enabled(true);
    EXPECT_EQ(Take(), (Strings{"d.OnEnable"}));
}

TEST_F(LifecycleTest, DeactivationCascadesAndStartRunsOnce) {
    auto& parent = CreateObject("p");
    auto& child = CreateObject("c", &parent.transform());
    auto& r = child.AddComponent<Recorder>();
    r.label = "c";
    Step();
    Take();
    parent.SetActive(false);
    // activeInHierarchy takes the parents into account, while activeSelf is the child's own flag,
    // which the parent's change leaves alone.
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    EXPECT_EQ(Take(), (Strings{"c.OnDisable"}));
    Step();
    EXPECT_TRUE(Take().empty()) << "an inactive object gets no per-frame calls";
    parent.SetActive(true);
    Step();
    // Start is missing here because it already ran in the first Step; reactivation repeats
    // OnEnable only.
    EXPECT_EQ(Take(), (Strings{"c.OnEnable", "c.FixedUpdate", "c.Update", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledBeforeStartStartsOnNextEnable) {
    auto& go = CreateObject();
    auto& r = go.AddComponent<Recorder>();
    r.enabled(false);
    // Drops the Awake, OnEnable and OnDisable entries made while adding and disabling, so that the
    // next check sees only what the frame adds.
    Take();
    Step();
    EXPECT_TRUE(Take().empty());
    r.enabled(true);
    Step();
    EXPECT_EQ(Take(), (Strings{"r.OnEnable", "r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
    EXPECT_EQ(r.lifecycleState(), LifecycleState::Started);
}

TEST_F(LifecycleTest, BehaviourWithoutPerFrameOverridesJoinsNoPhase) {
    // The phase mask of a type follows from the per-frame callbacks it overrides; Quiet overrides
    // only Awake, so its mask is 0.
    EXPECT_EQ(PhasesOf<Quiet>(), 0u);
    EXPECT_EQ(PhasesOf<Recorder>(), Phase::FixedUpdate | Phase::Update | PhaseMask(Phase::LateUpdate));
    auto& q = CreateObject().AddComponent<Quiet>();
    Step(3);
    EXPECT_EQ(q.awakes, 1);
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    auto& go = CreateObject("victim");
    auto& r = go.AddComponent<Recorder>();
    Ref<Recorder> ref(r);
    Ref<GameObject> goRef(go);
    Step();
    Take();
    Destroy(go);
    EXPECT_TRUE(goRef.get() != nullptr) << "still reachable during the frame";
    Step();
    EXPECT_EQ(Take(), (Strings{"r.OnDisable", "r.OnDestroy"}));
    EXPECT_EQ(goRef.get(), nullptr);
    EXPECT_EQ(ref.get(), nullptr);
    // held() stays true for a reference whose target was destroyed. That is how access through it
    // raises MissingReferenceError, while a reference that was never set raises
    // NullReferenceError.
    EXPECT_TRUE(ref.held());
    EXPECT_THROW((void)ref->enabled(), MissingReferenceError);
    Ref<Recorder> empty;
    EXPECT_FALSE(empty.held());
    EXPECT_THROW((void)empty->enabled(), NullReferenceError);
}

TEST_F(LifecycleTest, DestroyedDuringAPassIsSkippedForTheRestOfIt) {
    auto& a = CreateObject("a").AddComponent<Recorder>();
    auto& b = CreateObject("b").AddComponent<Recorder>();
    a.label = "a";
    b.label = "b";
    Step();
    Take();
    // a runs before b in each pass, so b is queued after its FixedUpdate but before its Update. It
    // loses Update and LateUpdate of this frame and still gets OnDisable and OnDestroy at the end
    // of it.
    a.hook = [&](Recorder&, const std::string& what) {
        if (what == "Update") Destroy(b.gameObject());
    };
    Step();
    EXPECT_EQ(Take(), (Strings{"a.FixedUpdate", "b.FixedUpdate", "a.Update", "a.LateUpdate", "b.OnDisable", "b.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
    auto& go = CreateObject();
    auto& r = go.AddComponent<Recorder>();
    Take();
    Destroy(r);
    Step();
    EXPECT_EQ(Take(), (Strings{"r.OnDisable", "r.OnDestroy"}));
    EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
    // The one component left is the transform; asking to destroy that one logs an error.
    EXPECT_EQ(go.componentCount(), 1u);
    ExpectErrors();
    Destroy(go.transform());
    EXPECT_EQ(log().Count(LogLevel::Error), 1u);
}

TEST_F(LifecycleTest, ExceptionsAreContainedPerCallback) {
    struct Thrower : Behaviour {
        void Update() override { throw std::runtime_error("boom"); }
    };
    auto& parent = CreateObject("Root");
    CreateObject("Turret", &parent.transform()).AddComponent<Thrower>();
    auto& r = CreateObject("after").AddComponent<Recorder>();
    r.label = "after";
    Take();
    ExpectErrors();
    Step(2);
    // One error per throwing Update over two frames gives 2. The Recorder created after the
    // thrower must still get both of its updates.
    EXPECT_EQ(log().Count(LogLevel::Error), 2u);
    const std::string& m = log().entries().front().message;
    EXPECT_NE(m.find("Thrower"), std::string::npos) << m;
    EXPECT_NE(m.find("Update"), std::string::npos) << m;
    // The message gives the object's path from its root, along with the behaviour type, the
    // callback and the exception text.
    EXPECT_NE(m.find("Root/Turret"), std::string::npos) << m;
    EXPECT_NE(m.find("boom"), std::string::npos) << m;
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "after.Update"), 2);
}

TEST_F(LifecycleTest, CallbackDeactivatingItsOwnObjectStopsTheCascade) {
    auto holder = GameObject::CreateDetached("g");
    auto& first = holder->AddComponent<Recorder>();
    first.label = "first";
    // Runs inside first's OnEnable while the object is still being woken. OnDisable follows at
    // once, and the cascade stops before second gets even its Awake, so second stays in the
    // Created state.
    first.hook = [](Recorder& self, const std::string& what) {
        if (what == "OnEnable") self.gameObject().SetActive(false);
    };
    auto& second = holder->AddComponent<Recorder>();
    second.label = "second";
    engine().activeScene()->AddRoot(std::move(holder));
    EXPECT_EQ(Take(), (Strings{"first.Awake", "first.OnEnable", "first.OnDisable"}));
    EXPECT_EQ(second.lifecycleState(), LifecycleState::Created);
}

TEST_F(LifecycleTest, LookupsSeeActiveObjectsAndAllObjects) {
    auto& a = CreateObject("a");
    a.AddComponent<Quiet>();
    auto& b = CreateObject("b");
    auto& qb = b.AddComponent<Quiet>();
    a.SetActive(false);
    // a comes first but is inactive, so the lookup passes over it and returns b's component. Only
    // the All variant counts both.
    EXPECT_EQ(engine().FindObjectOfType<Quiet>(), &qb);
    std::vector<Quiet*> active, all;
    engine().FindObjectsOfType(active);
    engine().FindObjectsOfTypeAll(all);
    EXPECT_EQ(active.size(), 1u);
    EXPECT_EQ(all.size(), 2u);
    b.SetActive(false);
    EXPECT_EQ(engine().FindObjectOfType<Quiet>(), nullptr);
}

TEST_F(LifecycleTest, KeptAliveObjectsSurviveUnloadingTheirScene) {
    Scene& s = engine().CreateScene("level", 3);
    engine().LoadScene(s);
    // Objects made by CreateObject go into the active scene, so this must come before keep and
    // gone are created for the unload to concern them.
    engine().SetActiveScene(s);
    auto& keep = CreateObject("keep");
    auto& r = keep.AddComponent<Recorder>();
    auto& gone = CreateObject("gone");
    Ref<GameObject> keepRef(keep), goneRef(gone);
    // Moves keep into the engine's own scene for such objects, so unloading s destroys gone but
    // not keep.
    DontDestroyOnLoad(keep);
    engine().UnloadScene(s);
    EXPECT_EQ(goneRef.get(), nullptr);
    ASSERT_NE(keepRef.get(), nullptr);
    EXPECT_EQ(keep.scene(), &engine().dontDestroyOnLoadScene());
    EXPECT_TRUE(r.isActiveAndEnabled());
    EXPECT_EQ(engine().FindObjectOfType<Recorder>(), &r);
}

// Covers toggles after Start (started) and before it (late), with fresh as an untouched neighbour.
// A toggle that left a second entry in a start or phase list would give a count of 2 instead of 1.
TEST_F(LifecycleTest, ManyTogglesBetweenFramesKeepOneStartAndOneUpdatePerFrame) {
    auto& fresh = CreateObject("fresh").AddComponent<Recorder>();
    fresh.label = "fresh";
    auto& started = CreateObject("started").AddComponent<Recorder>();
    started.label = "started";
    Step();
    for (int i = 0; i < 1000; ++i) {
        started.enabled(false);
        started.enabled(true);
    }
    auto& late = CreateObject("late").AddComponent<Recorder>();
    late.label = "late";
    for (int i = 0; i < 1000; ++i) {
        late.enabled(false);
        late.enabled(true);
    }
    // Throws away the thousands of OnEnable and OnDisable entries from the loops, leaving just the
    // next frame to count.
    Take();
    Step();
    Strings j = Take();
    EXPECT_EQ(std::count(j.begin(), j.end(), "late.Start"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "started.Start"), 0);
    EXPECT_EQ(std::count(j.begin(), j.end(), "started.Update"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "late.Update"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "fresh.Update"), 1);
}

TEST_F(LifecycleTest, InstanceIdsAndHandlesAreNeverReused) {
    auto& first = CreateObject();
    int firstId = first.GetInstanceID();
    Ref<GameObject> stale(first);
    // Destroys at once instead of at the end of the frame, so that the second object can take over
    // the freed table slot while stale still refers to the first.
    DestroyImmediate(first);
    auto& second = CreateObject();
    EXPECT_NE(second.GetInstanceID(), firstId);
    EXPECT_EQ(stale.get(), nullptr) << "a reused table slot must not revive an old reference";
}

}  // namespace
}  // namespace platform::testing
