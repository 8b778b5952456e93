/*
 * Checks lists of object references: lookup by index, random draws, and switching the listed
 * objects on and off. The same kind of list is used on its own, inside a data asset and inside a
 * component, and lookups outside it throw std::out_of_range in the first two. The component is
 * driven both by direct calls and by events that find its methods by name. The objects start out
 * active, and the expected counts of active objects build on that.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "Game/GameObjectCollectionBehaviour.h"
#include "Game/GameObjectCollectionSO.h"
#include "platform/reflect/BindableEvent.h"
#include "tests/Game/Foundation/FoundationTestSupport.h"

namespace foundationtest {
namespace {

using Game::GameObjectCollection;
using Game::GameObjectCollectionBehaviour;
using platform::GameObject;
using platform::Ref;

class CollectionsTest : public FoundationTest {
protected:
    GameObjectCollectionBehaviour& MakeSwitch(std::initializer_list<GameObject*> items) {
        auto& c = CreateObject("switch").AddComponent<GameObjectCollectionBehaviour>();
        // The list holds references and does not own the objects, so an entry can outlive its
        // object.
        for (GameObject* g : items) c.collection().items().push_back(Ref<GameObject>(g));
        return c;
    }
};

TEST_F(CollectionsTest, GetRandomDrawsEveryIndexIncludingTheLast) {
    GameObjectCollection one({Ref<GameObject>(CreateObject("only"))});
    // With one item, index 0 is the only valid draw; an upper bound that is one too high would
    // throw within a few rounds.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(one.GetRandom().get()->name(), "only");

    GameObjectCollection three({Ref<GameObject>(CreateObject("a")), Ref<GameObject>(CreateObject("b")),
                                Ref<GameObject>(CreateObject("c"))});
    std::set<std::string> seen;
    // For even draws, the chance that one of the three is missing after 100 rounds is about 3 *
    // (2/3)^100, far below anything that would show up as a random failure.
    for (int i = 0; i < 100; ++i) seen.insert(three.GetRandom()->name());
    EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c"}));
}

TEST_F(CollectionsTest, IndexOutsideTheListAndRandomOfAnEmptyListHaveNoItem) {
    GameObjectCollection items({Ref<GameObject>(CreateObject("a"))});
    EXPECT_EQ(items.GetAt(0)->name(), "a");
    EXPECT_THROW(items.GetAt(1), std::out_of_range);
    EXPECT_THROW(items.GetAt(-1), std::out_of_range);
    EXPECT_THROW(GameObjectCollection().GetRandom(), std::out_of_range);

    auto& asset = engine().CreateAsset<Game::GameObjectCollectionSO>();
    asset.collection().items() = items.items();
    EXPECT_EQ(asset.GetAt(0)->name(), "a");
    EXPECT_THROW(asset.GetAt(3), std::out_of_range);
}

TEST_F(CollectionsTest, EnableAllSetsEveryListedObjectEvenWhenListedTwice) {
    auto& lamp = CreateObject("lamp");
    auto& sign = CreateObject("sign");
    auto& gone = CreateObject("gone");
    // The lamp is listed twice to show that states are set, not toggled: two toggles would leave
    // it as it was. The destroyed object leaves an empty entry that has to be skipped.
    auto& all = MakeSwitch({&lamp, &sign, &lamp, &gone});
    platform::DestroyImmediate(gone);

    all.EnableAll(false);
    EXPECT_FALSE(lamp.activeSelf());
    EXPECT_FALSE(sign.activeSelf());
    all.EnableAll();
    EXPECT_TRUE(lamp.activeSelf());
    EXPECT_TRUE(sign.activeSelf());
    all.DisableAll();
    EXPECT_FALSE(lamp.activeSelf());
}

TEST_F(CollectionsTest, RandomSwitchingAffectsOneItemAndIsBindable) {
    auto& a = CreateObject("a");
    auto& b = CreateObject("b");
    auto& pair = MakeSwitch({&a, &b});

    platform::VoidBindableEvent pressed;
    ASSERT_TRUE(pressed.AddPersistentListener(pair, "DisableRandom"));
    pressed.Invoke();
    // Both objects were active, so switching one of them off leaves a sum of 1 whichever was
    // drawn.
    EXPECT_EQ(int(a.activeSelf()) + int(b.activeSelf()), 1);

    platform::BoolBindableEvent toggled;
    ASSERT_TRUE(toggled.AddPersistentListener(pair, "EnableAll"));
    // The event's own argument reaches EnableAll, so false switches both off and leaves
    // EnableRandom a known start.
    toggled.Invoke(false);
    EXPECT_FALSE(a.activeSelf() || b.activeSelf());
    pair.EnableRandom();
    EXPECT_EQ(int(a.activeSelf()) + int(b.activeSelf()), 1);
}

}  // namespace
}  // namespace foundationtest
