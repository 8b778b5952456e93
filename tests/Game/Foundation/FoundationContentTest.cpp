// The foundation values as content uses them: a scene and data assets loaded from JSON, wired through
// bindable events, listeners and hooks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Game/BindableEvents.h"
#include "Game/DeltaTime.h"
#include "Game/GameObjectCollectionBehaviour.h"
#include "Game/LerpableValue.h"
#include "Game/MultiOptionValues.h"
#include "Game/Optional.h"
#include "Game/References.h"
#include "platform/content/Instantiate.h"
#include "platform/content/SceneManager.h"
#include "tests/Game/Foundation/FoundationTestSupport.h"

namespace foundationtest {

// The list is shared by all Display objects of the process and is created on first use. It
// outlives a single test, so each set-up has to empty it.
std::vector<std::string>& Shown() {
    static std::vector<std::string> shown;
    return shown;
}

class Display : public platform::Behaviour {
public:
    // Content calls this by its registered name, and the label in each entry shows which display
    // was reached and in what order.
    void Show(std::int32_t value) { Shown().push_back(label + " " + std::to_string(value)); }
    void Serialize(platform::Archive& ar) override {
        Behaviour::Serialize(ar);
        ar.Field("label", label);
    }
    std::string label;
};

class Button : public platform::Behaviour {
public:
    // The base class reads its own fields first. The string is the key in the JSON, so renaming it
    // would cut the event off from its authored listeners.
    void Serialize(platform::Archive& ar) override {
        Behaviour::Serialize(ar);
        ar.Field("onPressed", onPressed);
    }
    Game::VoidBindableEvent onPressed;
};

// Gathers the different value types in one component, so that one authored object can show how
// each of them is read.
class Probe : public platform::Behaviour {
public:
    void Serialize(platform::Archive& ar) override {
        Behaviour::Serialize(ar);
        ar.Field("count", count);
        ar.Field("damage", damage);
        ar.Field("burst", burst);
        ar.Field("caption", caption);
        ar.Field("tilt", tilt);
        ar.Field("mask", mask);
        ar.Field("zoom", zoom);
        ar.Field("clock", clock);
        ar.Field("tint", tint);
    }
    Game::IntReference count;
    Game::MultiOptionFloat damage;
    Game::MultiOptionInt burst;
    Game::OptionalString caption;
    Game::OptionalVector2 tilt;
    Game::OptionalLayerMask mask;
    Game::LerpableFloat zoom;
    Game::DeltaTime clock;
    Game::ColorReference tint;
};

namespace {

using platform::Ref;

// The environment variable takes precedence. The fallback is built from __FILE__, which may be a
// relative path and then works only from a matching working directory.
std::filesystem::path FixtureRoot() {
    if (const char* source = std::getenv("DS_SOURCE_DIR"))
        return std::filesystem::path(source) / "tests/fixtures/game/foundation";
    return std::filesystem::path(__FILE__).parent_path() / "../../fixtures/game/foundation";
}

class FoundationContentTest : public FoundationTest {
protected:
    void SetUp() override {
        // Emptied before the scene is loaded, because listeners already report while it loads and
        // those entries are part of what the tests check.
        Shown().clear();
        auto& r = platform::TypeRegistry::Global();
        // Registration comes before loading, since the scene file refers to types and methods by
        // these names.
        r.Register<Display, platform::Behaviour>("FoundationTest.Display").Method<&Display::Show>("Show");
        r.Register<Button, platform::Behaviour>("FoundationTest.Button");
        r.Register<Probe, platform::Behaviour>("FoundationTest.Probe");
        scenes = &platform::SceneManager::Install(engine(), FixtureRoot());
        ASSERT_NE(scenes->LoadScene(0), nullptr);
    }

    template <class T>
    T& Find(const char* objectName) {
        T* found = nullptr;
        engine().VisitLoadedObjects(true, [&](platform::GameObject& g) {
            if (g.name() == objectName) found = g.GetComponent<T>();
            // Returning true continues the visit. An object with the right name but without a T
            // leaves found null, so the search goes on to the next one.
            return found == nullptr;
        });
        // Throws because the function returns a reference and has nothing to return otherwise; the
        // fatal assertions of the test library work only in functions returning void.
        if (!found) throw std::runtime_error(std::string("no such component on ") + objectName);
        return *found;
    }
    template <class T>
    T& Asset(const char* path) {
        T* asset = scenes->database().LoadAsset<T>(path);
        if (!asset) throw std::runtime_error(std::string("no asset ") + path);
        return *asset;
    }

    platform::SceneManager* scenes = nullptr;
};

TEST_F(FoundationContentTest, AButtonAssignsTheVariableAndTheListenerRelaysItInAuthoredOrder) {
    auto& score = Asset<Game::IntVariableSO>("assets/Score.asset.json");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"big 5"})) << "the listener initializes with the loaded value";

    Find<Button>("Bonus Button").onPressed.Invoke();
    EXPECT_EQ(score.value(), 42);
    // The first entry is from loading. The press then reaches "big" before "small", and since
    // comparing lists checks order, a change in the order of the listeners fails here.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"big 5", "big 42", "small 42"}));
    EXPECT_EQ(Find<Probe>("Bonus Button").count.value(), 42) << "a reference bound to the same asset sees it";

    auto& lights = Find<Game::GameObjectCollectionBehaviour>("Lights");
    EXPECT_FALSE(lights.GetAt(0)->activeSelf());
    EXPECT_FALSE(lights.GetAt(1)->activeSelf());
}

TEST_F(FoundationContentTest, AVariableKeepsItsValueAcrossSceneChangesWhileLoaded) {
    Find<Button>("Bonus Button").onPressed.Invoke();
    ASSERT_NE(scenes->LoadScene(1), nullptr);
    // Drops the entries made so far, so that what remains comes from loading the scene again.
    Shown().clear();
    ASSERT_NE(scenes->LoadScene(0), nullptr);
    // The reloaded listener starts with 42, not with the authored 5: the asset stayed loaded
    // through the scene change and kept its run-time value.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"big 42"}));
    EXPECT_EQ(Asset<Game::IntVariableSO>("assets/Score.asset.json").value(), 42);
}

TEST_F(FoundationContentTest, TheHookPublishesTheLoadedCamera) {
    // The test never assigns this variable; loading the scene is enough to put the camera's
    // transform into the asset.
    auto& rig = Asset<Game::TransformVariableSO>("assets/CameraRig.asset.json");
    ASSERT_NE(rig.value().get(), nullptr);
    EXPECT_EQ(rig.value()->gameObject().name(), "Camera");
}

TEST_F(FoundationContentTest, AuthoredValuesReadAsTheirModesSay) {
    Probe& probe = Find<Probe>("Bonus Button");
    EXPECT_EQ(probe.damage.value(), 2.5f);
    const int burst = probe.burst.value();
    EXPECT_GE(burst, 1);
    EXPECT_LE(burst, 1000);
    // The random value is drawn once and then kept, so a second read returns the same number.
    EXPECT_EQ(probe.burst.value(), burst);
    EXPECT_TRUE(probe.caption.enabled);
    EXPECT_EQ(probe.caption.value, "Fire");
    EXPECT_EQ(probe.tilt.y(), 60);
    EXPECT_FALSE(probe.mask.enabled);
    // A disabled optional still keeps its authored value; the flag says whether to use it, not
    // whether it exists.
    EXPECT_EQ(probe.mask.value.value, 5);
    EXPECT_EQ(probe.zoom.m_speed, 4);
    EXPECT_EQ(probe.clock.m_mode, Game::AnimatorUpdateMode::UnscaledTime);
    EXPECT_EQ(probe.tint.value(), (platform::Color{1, 0, 0, 1}));
}

TEST_F(FoundationContentTest, ACopyOfAnAuthoredRandomRangeDrawsAgain) {
    Probe& probe = Find<Probe>("Bonus Button");
    const int original = probe.burst.value();
    bool drewAnew = false;
    // For even draws from 1 to 1000, a copy repeats the original's number about once in 1000
    // times, so one copy could fail by chance. Five repeats in a row have odds of about 1 in
    // 10^15.
    for (int i = 0; i < 5 && !drewAnew; ++i) {
        Probe& copy = platform::Instantiate(probe);
        // The setting that asks for a random value is copied, while the number already drawn is
        // not.
        EXPECT_TRUE(copy.burst.useRandom);
        drewAnew = copy.burst.value() != original;
    }
    EXPECT_TRUE(drewAnew) << "the draw is run-time state: a copy starts undrawn";
}

}  // namespace
}  // namespace foundationtest
