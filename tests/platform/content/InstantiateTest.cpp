// Instantiate: deep copies through the field visit, with references inside the copy remapped.
#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "platform/content/Instantiate.h"
#include "platform/content/SceneManager.h"

namespace contenttest {
namespace {

// Every test starts from the good fixture tree with one template and one data asset already
// loaded. Both pointers lead to the loaded objects themselves, not to copies, so what a test
// writes to them is what the next Instantiate call reads.
class InstantiateTest : public ContentTest {
protected:
    // A failed ASSERT here ends SetUp, and gtest then skips the test body, so the tests use drone_
    // and counter_ without checking them for null.
    void SetUp() override {
        sm_ = &SceneManager::Install(engine(), FixtureRoot("good"));
        drone_ = sm_->database().LoadTemplate("templates/Drone.template.json");
        ASSERT_NE(drone_, nullptr);
        counter_ = sm_->database().LoadAsset<Counter>("assets/Counter.asset.json");
        ASSERT_NE(counter_, nullptr);
    }
    SceneManager* sm_ = nullptr;
    GameObject* drone_ = nullptr;
    Counter* counter_ = nullptr;
};

TEST_F(InstantiateTest, TemplateCopyPointsAtItsOwnChildAndSharesTheDataAsset) {
    auto* original = drone_->GetComponent<Probe>();
    // Both values differ from what a fresh copy must show (250 and 0), so a copy that carried
    // run-time state along would fail the checks further down.
    original->currentHealth = 1.0f;  // run-time state of the template must not travel
    original->fired = 5;

    GameObject& copy = Instantiate(*drone_);
    EXPECT_NE(&copy, drone_);
    EXPECT_EQ(copy.name(), "Drone(Clone)");
    // The template itself belongs to no scene. A copy made without a parent has to land in the
    // active one.
    EXPECT_EQ(copy.scene(), engine().activeScene());
    EXPECT_EQ(copy.tag(), "Player");
    EXPECT_EQ(copy.layer(), 8);
    ASSERT_EQ(copy.childCount(), 1u);
    GameObject& muzzle = copy.childAt(0);
    EXPECT_EQ(muzzle.name(), "Muzzle");

    auto* probe = copy.GetComponent<Probe>();
    auto* childProbe = muzzle.GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    ASSERT_NE(childProbe, nullptr);
    EXPECT_NE(probe, original);
    EXPECT_EQ(probe->m_maxHealth, 250.0f);
    // The template's muzzle names the template's own child, so the copy's must name the copy's
    // child. Comparing addresses matters: a reference left pointing into the template would still
    // look right by name and by value.
    EXPECT_EQ(probe->muzzle.get(), &muzzle.transform());
    EXPECT_EQ(probe->partner.get(), childProbe);
    ASSERT_EQ(probe->allies.size(), 2u);
    EXPECT_EQ(probe->allies[0].get(), childProbe);
    // An empty entry stays in the list as an empty entry. Dropping it would shrink the size from 2
    // to 1 and shift the indices of whatever follows.
    EXPECT_FALSE(probe->allies[1].held());
    EXPECT_EQ(probe->counter.get(), counter_) << "data assets are shared, not copied";

    // Run-time state starts fresh; the after-load hook and the lifecycle ran on the copy only.
    EXPECT_EQ(probe->currentHealth, 250.0f);
    EXPECT_EQ(probe->fired, 0);
    EXPECT_EQ(probe->afterLoadCalls, 1);
    EXPECT_EQ(probe->awakeCalls, 1);
    EXPECT_EQ(probe->enableCalls, 1);
    EXPECT_EQ(original->awakeCalls, 0) << "templates get no lifecycle callbacks";

    // Listeners follow the copy: the copy's event calls the copy's child and the shared asset.
    probe->onFired.Invoke();
    EXPECT_EQ(childProbe->fired, 1);
    // The zero is the real check here: a listener still bound to the template's child would have
    // raised this count instead of the copy's.
    EXPECT_EQ(drone_->childAt(0).GetComponent<Probe>()->fired, 0);
    EXPECT_EQ(counter_->increments, 1);
    probe->onValue.Invoke(2.0f);
    EXPECT_EQ(childProbe->healed, 2.0f);
}

TEST_F(InstantiateTest, PlacesUnderAParentAtAWorldPose) {
    GameObject& holder = CreateObject("Holder");
    holder.transform().position(Vector3(10, 0, 0));
    // With the holder both moved and turned, local and world poses differ, so mixing them up
    // cannot go unnoticed. The kept local position (0, 10, 0) ends up at world (10, 10, 0), as a
    // turn about y leaves a y offset alone.
    holder.transform().rotation(math::Euler(0, 90, 0));

    GameObject& child = Instantiate(*drone_, &holder.transform());
    EXPECT_EQ(child.parentObject(), &holder);
    EXPECT_EQ(child.transform().localPosition(), Vector3(0, 10, 0))
        << "without a pose the local values are kept";

    const Quaternion rot = math::Euler(0, 0, 45);
    // The pose is given in world space, so the local values must be worked out from the holder:
    // the target lies (-9, 2, 3) away from it, and the holder's turn then has to be undone. That
    // arithmetic rounds, hence the tolerances below.
    GameObject& placed = Instantiate(*drone_, Vector3(1, 2, 3), rot, &holder.transform());
    EXPECT_EQ(placed.parentObject(), &holder);
    EXPECT_NEAR(math::Distance(placed.transform().position(), Vector3(1, 2, 3)), 0.0f, 1e-4f);
    EXPECT_NEAR(math::Angle(placed.transform().rotation(), rot), 0.0f, 1e-2f);

    GameObject& root = Instantiate(*drone_, Vector3(4, 5, 6), math::Identity());
    EXPECT_EQ(root.parentObject(), nullptr);
    // Without a parent, local and world are the same, nothing is converted, and the position can
    // be compared exactly.
    EXPECT_EQ(root.transform().position(), Vector3(4, 5, 6));
}

TEST_F(InstantiateTest, SceneObjectCopyKeepsReferencesThatPointOutside) {
    GameObject& outside = CreateObject("Outside");
    GameObject& original = CreateObject("Original");
    GameObject& part = CreateObject("Part", &original.transform());
    auto& probe = original.AddComponent<Probe>();
    auto& partProbe = part.AddComponent<Probe>();
    // Of these references only target leads out of the copied tree. muzzle and partner lie inside
    // it and must be remapped, while target and the data asset must keep their objects.
    probe.target = &outside;
    probe.muzzle = &part.transform();
    probe.partner = &partProbe;
    probe.counter = counter_;
    probe.label = "made in code";
    probe.enabled(false);
    ASSERT_TRUE(probe.onFired.AddPersistentListener(partProbe, "Fire"));
    probe.onFired.AddListener([] {});  // a code listener: not copied

    // Given a component, Instantiate copies its whole object, children included, and returns the
    // matching component on the copy.
    Probe& copy = Instantiate(probe);
    EXPECT_NE(&copy, &probe);
    EXPECT_EQ(copy.gameObject().name(), "Original(Clone)");
    EXPECT_EQ(copy.target.get(), &outside);
    EXPECT_EQ(copy.muzzle.get(), &copy.gameObject().childAt(0).transform());
    EXPECT_EQ(copy.partner.get(), copy.gameObject().childAt(0).GetComponent<Probe>());
    EXPECT_EQ(copy.counter.get(), counter_);
    EXPECT_EQ(copy.label, "made in code");
    EXPECT_FALSE(copy.enabled());
    // Two listeners were added, but only the persistent one is carried over.
    ASSERT_EQ(copy.onFired.listeners().size(), 1u);
    copy.onFired.Invoke();
    // Firing the copied event must reach the copied part and leave the original part at zero,
    // which shows that the listener's target was remapped like any other reference.
    EXPECT_EQ(copy.partner->fired, 1);
    EXPECT_EQ(partProbe.fired, 0);
}

TEST_F(InstantiateTest, EveryKindOfFieldSetInCodeIsCopiedExactly) {
    GameObject& original = CreateObject("Original");
    GameObject& gone = CreateObject("Gone");
    auto& probe = original.AddComponent<Probe>();
    probe.m_maxHealth = 12.5f;
    probe.type = UnitKind::Turret;
    probe.count = -7;
    // This is 2 to the power of 50 plus 3. It needs more than 32 bits, and a detour through float
    // would lose the final 3.
    probe.big = (std::int64_t(1) << 50) + 3;
    // The value is above 2147483647, so treating it as a signed 32-bit integer would turn it
    // negative.
    probe.bits = 0xDEADBEEFu;
    // 0.1 as a double differs from 0.1 as a float, so narrowing on the way would break the exact
    // comparison.
    probe.precise = 0.1;
    probe.flag = true;
    probe.label = "label";
    probe.size = {1, 2};
    probe.offset = {3, 4, 5};
    probe.turn = math::Euler(10, 20, 30);
    probe.tint = Color{0.1f, 0.2f, 0.3f, 0.4f};
    probe.range = {-1, 1};
    probe.ranges = {{0, 1}, {2, 3}, {4, 5}};
    probe.slots = {7, 8, 9};
    probe.tags = {"x", "", "z"};
    probe.target = &gone;
    probe.prefab = &original;
    probe.allies = {Ref<Probe>(&probe), nullptr};
    // The object is destroyed only after target was set to it, so the probe holds a reference to a
    // dead object when it is copied.
    engine().DestroyImmediate(gone);
    auto& reordered = original.AddComponent<Reordered>();
    reordered.a = 42;
    reordered.b = "by name";

    Probe& copy = Instantiate(probe);
    EXPECT_EQ(copy.m_maxHealth, 12.5f);
    EXPECT_EQ(copy.type, UnitKind::Turret);
    EXPECT_EQ(copy.count, -7);
    EXPECT_EQ(copy.big, probe.big);
    EXPECT_EQ(copy.bits, 0xDEADBEEFu);
    EXPECT_EQ(copy.precise, 0.1);
    EXPECT_TRUE(copy.flag);
    EXPECT_EQ(copy.label, "label");
    EXPECT_EQ(copy.size, probe.size);
    EXPECT_EQ(copy.offset, probe.offset);
    // The angle between the rotations is compared, not the components, since a quaternion and its
    // negation describe the same rotation.
    EXPECT_NEAR(math::Angle(copy.turn, probe.turn), 0.0f, 1e-3f);
    EXPECT_EQ(copy.tint, probe.tint);
    EXPECT_EQ(copy.range.min, -1.0f);
    ASSERT_EQ(copy.ranges.size(), 3u);
    EXPECT_EQ(copy.ranges[2].max, 5.0f);
    EXPECT_EQ(copy.slots, probe.slots);
    EXPECT_EQ(copy.tags, probe.tags);
    EXPECT_FALSE(copy.target.held()) << "a destroyed object is copied as no reference";
    // prefab was set to the original's own root. That lies inside the copied tree, so it is
    // remapped and not kept as an outside object.
    EXPECT_EQ(copy.prefab.get(), &copy.gameObject()) << "the copied root refers to itself";
    ASSERT_EQ(copy.allies.size(), 2u);
    EXPECT_EQ(copy.allies[0].get(), &copy);
    EXPECT_FALSE(copy.allies[1].held());

    const auto* copiedOrder = copy.gameObject().GetComponent<Reordered>();
    ASSERT_NE(copiedOrder, nullptr);
    EXPECT_EQ(copiedOrder->a, 42);
    EXPECT_EQ(copiedOrder->b, "by name");
}

TEST_F(InstantiateTest, DataAssetCopyIsANewObjectThatRefersToItself) {
    // The asset refers to itself, so the copy must too. prefab leads to a different object and
    // stays shared, and the run-time count of 9 must fall back to 0.
    counter_->next = counter_;
    counter_->increments = 9;
    Counter& copy = Instantiate(*counter_);
    EXPECT_NE(&copy, counter_);
    EXPECT_EQ(copy.value, 7);
    EXPECT_EQ(copy.next.get(), &copy);
    EXPECT_EQ(copy.prefab.get(), drone_);
    EXPECT_EQ(copy.increments, 0);
    EXPECT_EQ(copy.afterLoadCalls, 1);
    EXPECT_EQ(copy.awakeCalls, 1);
}

TEST_F(InstantiateTest, ComponentsThatCannotBeCopiedAreLeftOutWithAnError) {
    // A class local to this test is not registered with the content system, so its fields cannot
    // be visited.
    class Unregistered : public Behaviour {};
    GameObject& original = CreateObject("Original");
    original.AddComponent<Unregistered>();
    // Plain is added after the component that fails, so finding its 4 on the copy shows that
    // copying carries on past the error.
    original.AddComponent<Plain>().number = 4;
    GameObject& copy = Instantiate(original);
    EXPECT_EQ(copy.GetComponent<Unregistered>(), nullptr);
    EXPECT_EQ(copy.GetComponent<Plain>()->number, 4);
    EXPECT_EQ(log().CountContaining(LogLevel::Error, "cannot be copied"), 1u);
    ExpectErrors();
}

}  // namespace
}  // namespace contenttest
