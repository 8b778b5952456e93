#pragma once
// The mission scene of content/ played like the game plays it: the engine systems of the app, the
// run-long managers of the boot scene (scene manager with its loading screen, ad manager), an
// in-memory saved game, and a scripted pointer that taps buttons by their label where a player would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "Game/GameTypes.h"
#include "Game/LevelManagement/LevelManager.h"
#include "VelmorAds/RegisterVelmorAdsTypes.h"
#include "platform/ads/AdsSystem.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/Instantiate.h"
#include "platform/content/SceneManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/vcam/VcamSystem.h"
#include "tests/support/TestEngine.h"

namespace missiontest {

inline std::string ContentRoot() {
    const char* source = std::getenv("DS_SOURCE_DIR");
    return (source ? std::string(source) + "/" : std::string()) + "content";
}

class MissionSession : public ::testing::Test {
protected:
    static constexpr const char* kMission = "scenes/Mission.scene.json";

    // Every answer of the simulated ad SDK after 0.1 s; videos of 10 s, watched to the end.
    static platform::ads::AdsSimulation QuickAds() {
        platform::ads::AdsSimulation s;
        s.minLatency = s.maxLatency = s.initLatency = 0.1;
        return s;
    }

    void SetUp() override {
        store_ = std::make_unique<platform::PrefsStore>();
        platform::PlayerPrefs::Install(store_.get());
        Game::RegisterAllTypes(platform::TypeRegistry::Global());
        VelmorAds::RegisterVelmorAdsTypes(platform::TypeRegistry::Global());
        host_ = std::make_unique<platform::testing::TestEngine>(0.05);
        platform::Engine& engine = host_->engine();
        platform::Screen::SetSize(1280, 720);
        engine.AddSystem<platform::PhysicsSystem>();
        engine.AddSystem<platform::NavigationSystem>();
        platform::UiSystem::Install(engine);
        platform::AnimationSystem::Install(engine);
        platform::VcamSystem::Install(engine);
        engine.AddSystem<platform::AudioSystem>();
        ads_ = &engine.AddSystem<platform::ads::AdsSystem>(QuickAds());
        platform::InputSystem::Install(engine).SetSource(&input_);
        scenes_ = &platform::SceneManager::Install(engine, ContentRoot());
        EXPECT_NE(scenes_->database().LoadAsset<platform::PhysicsSettings>("settings/Physics.asset.json"),
                  nullptr);
    }

    void TearDown() override {
        for (const auto& e : host_->log().entries())
            if (e.level == platform::LogLevel::Error) ADD_FAILURE() << "error logged: " << e.message;
        // The engine goes first: tearing the scenes down still runs disable steps that read the store.
        host_.reset();
        platform::PlayerPrefs::Install(nullptr);
        platform::LayerMask::ResetLayerNames();
    }

    // Loads the mission as the first scene of the run and places the boot scene's managers beside it.
    bool StartMission() {
        const int index = scenes_->buildList().IndexOf(kMission);
        if (index < 0 || !scenes_->LoadScene(index)) {
            ADD_FAILURE() << "the mission scene did not load";
            return false;
        }
        platform::GameObject* managers =
            scenes_->database().LoadTemplate("templates/managers/Managers.template.json");
        if (!managers) {
            ADD_FAILURE() << "no managers template";
            return false;
        }
        platform::Instantiate(*managers);
        Step(2);
        return true;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            scenes_->WaitForBackgroundWork();
            host_->Step();
        }
    }
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds / host_->frameTime() + 0.5)); }

    // The first object of that name in the loaded scenes, active or not.
    platform::GameObject* Named(const std::string& name) {
        platform::GameObject* found = nullptr;
        host_->engine().VisitLoadedObjects(true, [&](platform::GameObject& g) {
            if (g.name() == name) found = &g;
            return found == nullptr;
        });
        return found;
    }
    bool IsShown(const std::string& name) {
        platform::GameObject* g = Named(name);
        return g && g->activeInHierarchy();
    }
    std::string TextOf(const std::string& name) {
        platform::GameObject* g = Named(name);
        auto* text = g ? g->GetComponent<platform::Text>() : nullptr;
        return text ? text->text() : "<no text " + name + ">";
    }

    // A shown button whose label (a Text on it or below it) reads `label`, as the autopilot finds it.
    platform::Button* ButtonLabelled(const std::string& label) {
        platform::Button* found = nullptr;
        host_->engine().VisitLoadedObjects(false, [&](platform::GameObject& g) {
            auto* button = g.GetComponent<platform::Button>();
            if (!button || !g.activeInHierarchy()) return true;
            auto* text = g.GetComponentInChildren<platform::Text>();
            if (text && text->text() == label) found = button;
            return found == nullptr;
        });
        return found;
    }
    // A pointer click where a player would tap the button; false when there is no such button to tap.
    bool Tap(const std::string& label) {
        platform::Button* button = ButtonLabelled(label);
        platform::Vector2 at;
        if (!button || !platform::UiSystem::Current()->FindClickPoint(button->gameObject(), at)) return false;
        input_.ClickAt({at.x, at.y});
        Step(3);
        return true;
    }
    // Clicks "Continue" until the objective dialogue has closed; the number of clicks.
    int ReadObjective() {
        int clicks = 0;
        while (IsShown("Objective Panel") && clicks < 12 && Tap("Continue")) ++clicks;
        return clicks;
    }

    Game::LevelManagement::LevelManager* levelManager() {
        return Game::LevelManagement::LevelManager::Instance();
    }
    platform::ads::AdsSystem& ads() { return *ads_; }
    platform::SceneManager& scenes() { return *scenes_; }
    std::size_t Logged(std::string_view text) { return host_->log().CountContaining(text); }

private:
    std::unique_ptr<platform::PrefsStore> store_;
    std::unique_ptr<platform::testing::TestEngine> host_;
    platform::ScriptedInputSource input_;
    platform::SceneManager* scenes_ = nullptr;
    platform::ads::AdsSystem* ads_ = nullptr;
};

}  // namespace missiontest
