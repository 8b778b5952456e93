#pragma once
// One run of the game's menus on the real content/, as a player meets them: an engine with the UI,
// audio and the simulated ad SDK, the saved game in a store file, and a scripted pointer that clicks
// buttons by their labels. Destroying a run and making another on the same file is a restart.
//
//   MenuRun run(storePath);
//   run.BootToMainMenu();
//   run.Click("Shop");
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Game/GameTypes.h"
#include "VelmorAds/RegisterVelmorAdsTypes.h"
#include "platform/ads/AdsSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/TestEngine.h"

namespace menutest {

using platform::GameObject;

inline std::string ContentRoot() {
    const char* source = std::getenv("DS_SOURCE_DIR");
    return (source ? std::string(source) + "/" : std::string()) + "content";
}

constexpr int kMainMenuIndex = 2;
constexpr double kFrame = 1.0 / 30.0;

class MenuRun {
public:
    explicit MenuRun(const std::string& storePath) {
        Game::RegisterAllTypes(platform::TypeRegistry::Global());
        VelmorAds::RegisterVelmorAdsTypes(platform::TypeRegistry::Global());
        platform::Application::Reset();
        auto opened = platform::PrefsStore::Open(storePath);
        store_ = std::move(opened.store);
        EXPECT_NE(store_, nullptr) << opened.message;
        platform::PlayerPrefs::Install(store_.get());
        host_ = std::make_unique<platform::testing::TestEngine>(kFrame);
        platform::Engine& e = host_->engine();
        platform::Screen::SetSize(1280, 720);
        platform::UiSystem::Install(e);
        platform::InputSystem::Install(e).SetSource(&input_);
        e.AddSystem<platform::AudioSystem>();
        platform::ads::AdsSimulation ads;
        ads.minLatency = ads.maxLatency = ads.initLatency = 0.1;
        ads_ = &e.AddSystem<platform::ads::AdsSystem>(ads);
        scenes_ = &platform::SceneManager::Install(e, ContentRoot());
    }
    ~MenuRun() {
        host_.reset();  // the game goes first; it may still write to the store as it shuts down
        platform::PlayerPrefs::Install(nullptr);
    }
    MenuRun(const MenuRun&) = delete;
    MenuRun& operator=(const MenuRun&) = delete;

    platform::Engine& engine() { return host_->engine(); }
    platform::testing::TestEngine& host() { return *host_; }
    platform::ads::AdsSystem& ads() { return *ads_; }
    platform::ScriptedInputSource& input() { return input_; }
    platform::SceneManager& scenes() { return *scenes_; }
    std::size_t errors() { return host_->log().Count(platform::LogLevel::Error); }
    // The errors logged so far, one per line.
    std::string ErrorLines() {
        std::string out;
        for (const auto& e : host_->log().entries())
            if (e.level == platform::LogLevel::Error) out += e.message + "\n";
        return out;
    }

    // Plays frames; a scene being read in the background is waited for first, so loads take the same
    // frames on every machine.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            if (scenes_->pendingLoadCount() > 0) scenes_->WaitForBackgroundWork();
            host_->Step();
        }
    }
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5)); }

    bool InMainMenu() const {
        const platform::Scene* active = scenes_->GetActiveScene();
        return active && active->buildIndex() == kMainMenuIndex && Find("Menu/Main Panel") != nullptr;
    }

    // Loads the boot scene and plays until the main menu is up and its first frames have run (at most
    // `limit` seconds).
    bool BootToMainMenu(double limit = 12.0) {
        if (!scenes_->LoadScene(0)) return false;
        for (double t = 0; t < limit && !InMainMenu(); t += kFrame) Step();
        Step(6);  // the menu's first frames: button sounds mapped, the banner's short delay
        return InMainMenu();
    }

    // An active object of the loaded scenes by its path from a root object ("Menu/Shop Panel/Name").
    GameObject* Find(std::string_view path) const {
        const std::size_t slash = path.find('/');
        const std::string_view rootName = path.substr(0, slash);
        std::vector<platform::Transform*> all;
        host_->engine().FindObjectsOfType(all);
        for (platform::Transform* t : all) {
            if (t->parent() || t->gameObject().name() != rootName) continue;
            if (slash == std::string_view::npos) return &t->gameObject();
            platform::Transform* found = t->Find(path.substr(slash + 1));
            if (found && found->gameObject().activeInHierarchy()) return &found->gameObject();
        }
        return nullptr;
    }
    // The text shown by the label at `path`, or "<hidden>".
    std::string TextAt(std::string_view path) const {
        GameObject* g = Find(path);
        platform::Text* text = g ? g->GetComponent<platform::Text>() : nullptr;
        return text ? std::string(text->text()) : std::string("<hidden>");
    }

    // The active buttons labelled `label` that a click can reach now (visible, interactable, on top).
    std::vector<GameObject*> Clickable(std::string_view label) {
        std::vector<platform::Button*> buttons;
        host_->engine().FindObjectsOfType(buttons);
        std::vector<GameObject*> out;
        platform::Vector2 point;
        for (platform::Button* b : buttons) {
            GameObject& g = b->gameObject();
            platform::Text* text = g.GetComponent<platform::Text>();
            if (!text) text = g.GetComponentInChildren<platform::Text>();
            if (text && text->text() == label && platform::UiSystem::Current()->FindClickPoint(g, point))
                out.push_back(&g);
        }
        return out;
    }
    // Clicks the one clickable button labelled `label` with the pointer, and plays the frame.
    bool Click(std::string_view label) {
        const std::vector<GameObject*> found = Clickable(label);
        EXPECT_EQ(found.size(), 1u) << "clickable buttons labelled '" << label << "'";
        if (found.size() != 1) return false;
        platform::Vector2 point;
        platform::UiSystem::Current()->FindClickPoint(*found[0], point);
        input_.ClickAt(point);
        Step(2);
        return true;
    }
    void Back() {
        input_.TapBack();
        Step(2);
    }

private:
    std::unique_ptr<platform::PrefsStore> store_;
    platform::ScriptedInputSource input_;
    std::unique_ptr<platform::testing::TestEngine> host_;
    platform::ads::AdsSystem* ads_ = nullptr;
    platform::SceneManager* scenes_ = nullptr;
};

}  // namespace menutest
