// Component dependencies: where each source searches, what is held, and when a search runs again.
#include <gtest/gtest.h>

#include <string>

#include "Game/ComponentDependencies.h"
#include "Game/OptionalComponentDependecy.h"
#include "platform/core/Engine.h"
#include "tests/support/TestEngine.h"

namespace {

using Game::ComponentDependecy;
using Game::ComponentDependencySource;
using platform::Component;
using platform::GameObject;
using platform::Ref;

// The partner component the dependencies look for, tagged so a test can tell which one was found.
class Marker : public platform::Behaviour {
public:
    std::string label;
};

class MarkerDependency : public ComponentDependecy<Marker> {
public:
    explicit MarkerDependency(ComponentDependencySource source = ComponentDependencySource::Self)
        : ComponentDependecy(source) {}
};

// An owner exposing its dependency the way game components do: Resolve(this) on every access.
class Owner : public platform::Behaviour {
public:
    Ref<Marker> marker() { return dependency.Resolve(this); }
    MarkerDependency dependency;
};

std::string LabelOf(const Ref<Marker>& m) {
    return m.get() ? m->label : "<none>";
}

// grandparent [g] / parent [p] / self [s]
//   child1 (inactive) [c1]
//   child2 / grandchild [gc]
//   child3 [c3]
class ComponentDependencyTest : public platform::testing::EngineTest {
protected:
    ComponentDependencyTest() {
        grandparent = &CreateObject("grandparent");
        parent = &CreateObject("parent", &grandparent->transform());
        self = &CreateObject("self", &parent->transform());
        child1 = &CreateObject("child1", &self->transform());
        child2 = &CreateObject("child2", &self->transform());
        grandchild = &CreateObject("grandchild", &child2->transform());
        child3 = &CreateObject("child3", &self->transform());
        Mark(*grandparent, "g");
        Mark(*parent, "p");
        Mark(*self, "s");
        Mark(*child1, "c1");
        Mark(*grandchild, "gc");
        Mark(*child3, "c3");
        child1->SetActive(false);
        owner = &self->AddComponent<Owner>();
    }

    static Marker& Mark(GameObject& object, std::string label) {
        auto& m = object.AddComponent<Marker>();
        m.label = std::move(label);
        return m;
    }

    GameObject* grandparent;
    GameObject* parent;
    GameObject* self;
    GameObject* child1;
    GameObject* child2;
    GameObject* grandchild;
    GameObject* child3;
    Owner* owner;
};

TEST_F(ComponentDependencyTest, EachSourceFindsTheNearestMatchInItsDirection) {
    struct Case {
        ComponentDependencySource source;
        const char* expected;
    };
    // Child: c1 is inactive, then depth first reaches the grandchild before child3; never self's own.
    // Parent: the parent before the grandparent, never self's own. Local: no search at all.
    const Case cases[] = {
        {ComponentDependencySource::Self, "s"},
        {ComponentDependencySource::Child, "gc"},
        {ComponentDependencySource::Parent, "p"},
        {ComponentDependencySource::Local, "<none>"},
        {static_cast<ComponentDependencySource>(7), "<none>"},
    };
    for (const Case& c : cases) {
        MarkerDependency d(c.source);
        EXPECT_EQ(LabelOf(d.Resolve(owner)), c.expected) << "source " << static_cast<int>(c.source);
        EXPECT_EQ(d.componentDependencySource(), c.source);
    }
}

TEST_F(ComponentDependencyTest, SearchesOnlyActiveObjectsAndStoresEmptyWhenNothingMatches) {
    grandchild->SetActive(false);
    child3->SetActive(false);
    MarkerDependency child(ComponentDependencySource::Child);
    EXPECT_FALSE(child.Resolve(owner).held());

    child1->SetActive(true);
    child.ForceResolve(owner);
    EXPECT_EQ(LabelOf(child.Resolve(owner)), "c1");

    // A search that finds nothing replaces what was held.
    child1->SetActive(false);
    child.ForceResolve(owner);
    EXPECT_FALSE(child.component().held());
}

TEST_F(ComponentDependencyTest, ChildTransformIsNeverTheOwnersOwn) {
    Game::TransformDependency d(ComponentDependencySource::Child);
    EXPECT_EQ(d.Resolve(owner).get(), &child2->transform());  // child1 is inactive
    Game::TransformDependency up(ComponentDependencySource::Parent);
    EXPECT_EQ(up.Resolve(owner).get(), &parent->transform());
    Game::TransformDependency own;
    EXPECT_EQ(own.Resolve(owner).get(), &self->transform());
}

TEST_F(ComponentDependencyTest, AHeldComponentIsReturnedWithoutSearching) {
    Marker& elsewhere = Mark(CreateObject("elsewhere"), "x");
    owner->dependency.m_value = &elsewhere;
    EXPECT_EQ(LabelOf(owner->marker()), "x");

    // Once found, the component stays held even after it is destroyed: only the test "is one held"
    // decides, so the owner sees a missing reference until it asks for a new search.
    MarkerDependency d(ComponentDependencySource::Parent);
    Ref<Marker> found = d.Resolve(owner);
    EXPECT_EQ(LabelOf(found), "p");
    platform::DestroyImmediate(*found);
    EXPECT_TRUE(d.Resolve(owner).held());
    EXPECT_EQ(d.Resolve(owner).get(), nullptr);
    EXPECT_THROW((void)d.Resolve(owner)->label, platform::MissingReferenceError);
    d.ForceResolve(owner);
    EXPECT_EQ(LabelOf(d.Resolve(owner)), "g");
}

TEST_F(ComponentDependencyTest, NothingFoundSearchesAgainOnEveryResolve) {
    GameObject& lone = CreateObject("lone");
    auto& loneOwner = lone.AddComponent<Owner>();
    EXPECT_FALSE(loneOwner.marker().held());
    EXPECT_FALSE(loneOwner.marker().held());
    Mark(lone, "late");
    EXPECT_EQ(LabelOf(loneOwner.marker()), "late");
}

TEST_F(ComponentDependencyTest, SetDependencySourceSearchesOnlyWhenTheSourceChanges) {
    MarkerDependency d(ComponentDependencySource::Self);
    Marker& elsewhere = Mark(CreateObject("elsewhere"), "x");
    d.m_value = &elsewhere;

    d.SetDependencySource(owner, ComponentDependencySource::Self);
    EXPECT_EQ(LabelOf(d.Resolve(owner)), "x");

    d.SetDependencySource(owner, ComponentDependencySource::Parent);
    EXPECT_EQ(d.componentDependencySource(), ComponentDependencySource::Parent);
    EXPECT_EQ(LabelOf(d.component().As<Marker>()), "p");  // searched at once, before any Resolve
}

TEST_F(ComponentDependencyTest, ForceSetMakesADirectLinkEvenToNothing) {
    MarkerDependency d(ComponentDependencySource::Child);
    Marker& elsewhere = Mark(CreateObject("elsewhere"), "x");
    d.ForceSet(&elsewhere);
    EXPECT_EQ(d.componentDependencySource(), ComponentDependencySource::Local);
    EXPECT_EQ(LabelOf(d.Resolve(owner)), "x");

    d.ForceSet(nullptr);
    EXPECT_EQ(d.componentDependencySource(), ComponentDependencySource::Local);
    EXPECT_FALSE(d.Resolve(owner).held());  // the search a Local dependency attempts finds nothing
}

TEST_F(ComponentDependencyTest, AnEmptyOwnerIsIgnored) {
    MarkerDependency d(ComponentDependencySource::Self);
    Marker& elsewhere = Mark(CreateObject("elsewhere"), "x");
    d.m_value = &elsewhere;
    d.ForceResolve(nullptr);
    EXPECT_EQ(LabelOf(d.Resolve(nullptr)), "x");
    MarkerDependency empty;
    EXPECT_FALSE(empty.Resolve(nullptr).held());
}

TEST_F(ComponentDependencyTest, TheUntypedViewSharesTheTypedState) {
    MarkerDependency d(ComponentDependencySource::Parent);
    Game::IComponentDependency& any = d;
    EXPECT_FALSE(any.component().held());
    EXPECT_EQ(any.componentDependencySource(), ComponentDependencySource::Parent);
    Ref<Component> found = any.Resolve(owner);
    EXPECT_EQ(LabelOf(found.As<Marker>()), "p");
    EXPECT_EQ(d.m_value, found.As<Marker>());

    parent->SetActive(false);  // deactivates self too; the grandparent is still active
    any.ForceResolve(owner);
    EXPECT_EQ(LabelOf(d.m_value), "g");
}

TEST(OptionalComponentDependecyTest, OffersTheThreeOptionalForms) {
    using Optional = Game::OptionalComponentDependecy<Marker>;
    Optional off(false);
    EXPECT_FALSE(off.enabled);
    EXPECT_EQ(off.value.componentDependencySource(), ComponentDependencySource::Self);

    Optional on{ComponentDependecy<Marker>(ComponentDependencySource::Child)};
    EXPECT_TRUE(on.enabled);
    EXPECT_EQ(on.value.componentDependencySource(), ComponentDependencySource::Child);

    Optional both(false, ComponentDependecy<Marker>(ComponentDependencySource::Parent));
    EXPECT_FALSE(both.enabled);
    EXPECT_EQ(both.value.componentDependencySource(), ComponentDependencySource::Parent);
}

}  // namespace
