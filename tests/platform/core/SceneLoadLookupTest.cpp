/*
 * Checks what type lookups return while a scene is still being loaded. Scenes are built from
 * detached objects, so no callback runs until LoadScene wakes the roots in order. Seeker searches
 * for Manager from its own Awake and OnEnable, and the tests then compare what it found with the
 * managers placed after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "tests/support/TestEngine.h"

namespace platform::testing {
namespace {

class Manager : public Behaviour {
public:
    bool awake = false;
    void Awake() override { awake = true; }
};

// Looks managers up from its creation steps, as singletons do.
class Seeker : public Behaviour {
public:
    Manager* foundInAwake = nullptr;
    Manager* foundInOnEnable = nullptr;
    // Starts as true, so the test's check for false passes only if Awake really found a manager
    // that was not awake yet.
    bool foundWasAwake = true;
    std::vector<Manager*> all;
    void Awake() override {
        foundInAwake = Engine::Get().FindObjectOfType<Manager>();
        if (foundInAwake) foundWasAwake = foundInAwake->awake;
        Engine::Get().FindObjectsOfType(all);
    }
    void OnEnable() override { foundInOnEnable = Engine::Get().FindObjectOfType<Manager>(); }
};

class SceneLoadLookupTest : public EngineTest {
protected:
    // A detached object holding a T, optionally inactive in the file.
    template <class T>
    std::unique_ptr<GameObject> Holder(const char* name, T** out, bool active = true) {
        // The caller receives sole ownership, while out keeps pointing at the component after the
        // object is moved into a scene.
        auto g = GameObject::CreateDetached(name);
        g->SetActive(active);
        *out = &g->template AddComponent<T>();
        return g;
    }
};

TEST_F(SceneLoadLookupTest, CreationStepsFindObjectsPlacedLaterInTheSceneBeingLoaded) {
    Scene& scene = engine().CreateScene("Level", 1);
    Seeker* seeker = nullptr;
    Manager* hidden = nullptr;
    Manager* inHiddenParent = nullptr;
    Manager* later = nullptr;
    Manager* laterChild = nullptr;
    scene.AddRoot(Holder("seeker", &seeker));
    scene.AddRoot(Holder("hidden manager", &hidden, false));
    auto hiddenParent = GameObject::CreateDetached("hidden parent");
    hiddenParent->SetActive(false);
    // This manager's own flag is active; only its parent hides it, so the lookup has to look at
    // the whole chain of parents.
    hiddenParent->AddChild(Holder("manager under a hidden parent", &inHiddenParent));
    scene.AddRoot(std::move(hiddenParent));
    scene.AddRoot(Holder("manager", &later));
    // Ownership of the root has passed to the scene, so it is fetched back by index to receive a
    // child.
    auto& laterRoot = scene.rootAt(scene.rootCount() - 1);
    laterRoot.AddChild(Holder("child manager", &laterChild));

    engine().LoadScene(scene);

    EXPECT_EQ(seeker->foundInAwake, later) << "the first manager active in the file, not yet awake";
    EXPECT_FALSE(seeker->foundWasAwake);
    EXPECT_EQ(seeker->foundInOnEnable, later);
    EXPECT_EQ(seeker->all, (std::vector<Manager*>{later, laterChild}))
        << "objects inactive in the file stay hidden";

    // Once loaded, lookups see only what is active in the hierarchy again.
    later->gameObject().SetActive(false);
    // Switching off later also hides the child manager below it, so no active one is left.
    EXPECT_EQ(engine().FindObjectOfType<Manager>(), nullptr);
}

TEST_F(SceneLoadLookupTest, AnObjectSwitchedOffDuringTheLoadIsNotFound) {
    Scene& scene = engine().CreateScene("Level", 1);
    Seeker* seeker = nullptr;
    Manager* later = nullptr;
    auto first = GameObject::CreateDetached("switcher");
    struct Switcher : Behaviour {
        GameObject* target = nullptr;
        void Awake() override { target->SetActive(false); }
    };
    auto& switcher = first->AddComponent<Switcher>();
    scene.AddRoot(std::move(first));
    scene.AddRoot(Holder("seeker", &seeker));
    scene.AddRoot(Holder("manager", &later));
    // Must be set before LoadScene, because the switcher's Awake uses it. The switcher is the
    // first root, so the manager is already off when the seeker searches.
    switcher.target = &later->gameObject();

    engine().LoadScene(scene);
    EXPECT_EQ(seeker->foundInAwake, nullptr);
}

}  // namespace
}  // namespace platform::testing
