/*
 * Covers layer masks and the component searches that leave out the starting object. The mask test
 * is a plain table, while the rest build small object trees in a test engine and compare whole
 * result lists, so both membership and order matter. Inactive objects are the main distinction:
 * setting a layer reaches them, but the component searches pass over them.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "Game/ComponentUtility.h"
#include "Game/LayerMaskUtility.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "tests/support/TestEngine.h"

namespace {

using Game::ComponentUtility;
using Game::LayerMaskUtility;
using platform::GameObject;

// An empty behaviour that serves only as a type to search for.
class Part : public platform::Behaviour {};

struct ContainsCase {
    int mask, layer;
    bool expected;
    friend void PrintTo(const ContainsCase& c, std::ostream* os) {
        *os << "mask " << c.mask << " layer " << c.layer;
    }
};

class ContainsTable : public ::testing::TestWithParam<ContainsCase> {};

// Each row goes through both overloads, the plain int and the LayerMask, so the two cannot drift
// apart.
TEST_P(ContainsTable, TakesTheBitNumberModulo32) {
    const ContainsCase c = GetParam();
    EXPECT_EQ(LayerMaskUtility::Contains(c.mask, c.layer), c.expected);
    EXPECT_EQ(LayerMaskUtility::Contains(platform::LayerMask{c.mask}, c.layer), c.expected);
}

// A layer outside 0 to 31 wraps round: 34 - 32 = 2 and -30 + 32 = 2 both select the bit set in
// 0b100, and -1 + 32 = 31 selects the top bit.
INSTANTIATE_TEST_SUITE_P(Cases, ContainsTable,
                         ::testing::Values(ContainsCase{0b100, 2, true}, ContainsCase{0b100, 34, true},
                                           ContainsCase{0b100, 3, false}, ContainsCase{0, 0, false},
                                           ContainsCase{LayerMaskUtility::AllLayers, 31, true},
                                           ContainsCase{1 << 31, -1,
                                                        true},  // -1 is bit 31, like a shift count
                                           ContainsCase{0b100, -30, true}));

class UtilityScene : public platform::testing::EngineTest {};

TEST_F(UtilityScene, SetLayerWithChildrenReachesEveryDescendantActiveOrNot) {
    GameObject& root = CreateObject("root");
    GameObject& a = CreateObject("a", &root.transform());
    GameObject& a1 = CreateObject("a1", &a.transform());
    GameObject& b = CreateObject("b", &root.transform());
    GameObject& b1 = CreateObject("b1", &b.transform());
    // Makes b1 inactive in the hierarchy as well, so the later loop covers both an inactive child
    // and an object below it.
    b.SetActive(false);

    // Without the children flag only root changes; a stays on layer 0, which also shows that the
    // second call does the work for the descendants.
    LayerMaskUtility::SetLayer(root, 9, false);
    EXPECT_EQ(root.layer(), 9);
    EXPECT_EQ(a.layer(), 0);

    LayerMaskUtility::SetLayer(root, 12, true);
    for (GameObject* g : {&root, &a, &a1, &b, &b1}) EXPECT_EQ(g->layer(), 12) << g->name();
}

// Layer 40 does not fit a 32-bit mask. The two children are there so that a check repeated for
// each object would log three errors instead of the one expected.
TEST_F(UtilityScene, SetLayerRefusesAnInvalidLayerOnceAndChangesNothing) {
    ExpectErrors();
    GameObject& root = CreateObject("root");
    CreateObject("child", &root.transform());
    CreateObject("child2", &root.transform());
    LayerMaskUtility::SetLayer(root, 40, true);
    EXPECT_EQ(root.layer(), 0);
    EXPECT_EQ(log().Count(platform::LogLevel::Error), 1u);
}

// root(Part) -> a(Part) -> a1(Part) ; root -> hidden(Part, inactive) ; root -> b(Part)
class ComponentUtilityTest : public platform::testing::EngineTest {
protected:
    // The objects are member initialisers, so they already exist when this body adds the parts.
    ComponentUtilityTest() {
        rootPart = &root.AddComponent<Part>();
        aPart = &a.AddComponent<Part>();
        a1Part = &a1.AddComponent<Part>();
        hidden.AddComponent<Part>();
        bPart = &b.AddComponent<Part>();
        // No pointer is kept to this part, since the searches below must not return it.
        hidden.SetActive(false);
    }
    // Declaration order matters here: a parent must be created before its children, and the order
    // a, hidden, b under root is the sibling order that the expected lists rely on.
    GameObject& root = CreateObject("root");
    GameObject& a = CreateObject("a", &root.transform());
    GameObject& a1 = CreateObject("a1", &a.transform());
    GameObject& hidden = CreateObject("hidden", &root.transform());
    GameObject& b = CreateObject("b", &root.transform());
    Part* rootPart = nullptr;
    Part* aPart = nullptr;
    Part* a1Part = nullptr;
    Part* bPart = nullptr;
};

TEST_F(ComponentUtilityTest, ChildrenSearchLeavesOutSelfAndInactiveObjectsDepthFirst) {
    // Depth first means that a1 comes before b, although b is nearer to root. The part on hidden,
    // which sits between them, is left out.
    EXPECT_EQ(ComponentUtility::GetComponentsInChildrenIgnoreSelf<Part>(*rootPart),
              (std::vector<Part*>{aPart, a1Part, bPart}));
    EXPECT_EQ(ComponentUtility::GetComponentInChildrenIgnoreSelf<Part>(root), aPart);
    EXPECT_EQ(ComponentUtility::GetComponentInChildrenIgnoreSelf<Part>(*a1Part), nullptr);
    // Starts with an entry already in the list to show that this overload appends and does not
    // clear; a caller that reuses a vector must empty it first.
    std::vector<Part*> reused{rootPart};
    ComponentUtility::GetComponentsInChildrenIgnoreSelf(a, reused);
    EXPECT_EQ(reused, (std::vector<Part*>{rootPart, a1Part}));
}

TEST_F(ComponentUtilityTest, ParentSearchLeavesOutSelfNearestFirstAndSkipsInactiveAncestors) {
    EXPECT_EQ(ComponentUtility::GetComponentsInParentIgnoreSelf<Part>(*a1Part),
              (std::vector<Part*>{aPart, rootPart}));
    EXPECT_EQ(ComponentUtility::GetComponentInParentIgnoreSelf<Part>(a1), aPart);
    EXPECT_EQ(ComponentUtility::GetComponentInParentIgnoreSelf<Part>(*rootPart), nullptr);

    // From a1 the search now passes over a and goes on to root, so an inactive ancestor is skipped
    // and does not end the climb.
    a.SetActive(false);  // a1 is inactive in the hierarchy too; the active root still counts
    EXPECT_EQ(ComponentUtility::GetComponentInParentIgnoreSelf<Part>(a1), rootPart);
}

TEST_F(ComponentUtilityTest, PresenceTests) {
    EXPECT_TRUE(ComponentUtility::HasComponent<Part>(b));
    EXPECT_FALSE(ComponentUtility::HasComponent<Part>(CreateObject("empty")));
    EXPECT_TRUE(ComponentUtility::HasComponentInChildren<Part>(*aPart));  // itself counts here

    GameObject& holder = CreateObject("holder");
    GameObject& inactiveChild = CreateObject("inactiveChild", &holder.transform());
    inactiveChild.AddComponent<Part>();
    inactiveChild.SetActive(false);
    // The holder has no part of its own and the only one below it is inactive, so nothing counts.
    EXPECT_FALSE(ComponentUtility::HasComponentInChildren<Part>(holder));

    Part* found = nullptr;
    EXPECT_TRUE(ComponentUtility::TryGetComponentInChildren(root, found));
    EXPECT_EQ(found, rootPart);
    // found still points to rootPart from the successful call, so the null below proves that a
    // failed search resets the output.
    EXPECT_FALSE(ComponentUtility::TryGetComponentInChildren(holder, found));
    EXPECT_EQ(found, nullptr);
}

}  // namespace
