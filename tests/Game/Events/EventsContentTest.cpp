// Event channels, listeners and a custom event wired in content, working after load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EventsTestSupport.h"
#include "Game/Events/CustomEvents.h"
#include "Game/Events/EventChannels.h"
#include "Game/Events/EventListeners.h"
#include "platform/content/SceneManager.h"

namespace gametest {
namespace {

using Strings = std::vector<std::string>;

platform::GameObject* FindRoot(platform::Scene& scene, std::string_view name) {
    for (std::size_t i = 0; i < scene.rootCount(); ++i)
        if (scene.rootAt(i).name() == name) return &scene.rootAt(i);
    return nullptr;
}

class EventsContentTest : public GameEventTest {};

// Covers three stages on one loaded scene: a component raising channels, a direct raise on the
// channel asset, and an additive scene joining in. Listener order carries over from stage to
// stage, so the blocks can't be reordered.
TEST_F(EventsContentTest, AButtonRaisesChannelsHeardByListenersInEnableOrderAcrossScenes) {
    platform::SceneManager& sm = platform::SceneManager::Install(engine(), FixtureRoot("events"));
    platform::Scene* scene = sm.LoadScene(0);
    ASSERT_NE(scene, nullptr);
    platform::GameObject* button = FindRoot(*scene, "Button");
    ASSERT_NE(button, nullptr);
    auto* press = button->GetComponent<Game::Events::VoidEvent>();
    ASSERT_NE(press, nullptr);

    // One call on the button fans out to several channels. Both Int listeners run before the first
    // String call, so one channel is finished before the next is raised.
    press->RaiseEvent();
    EXPECT_EQ(calls(), (Strings{"First.Int(4)", "Second.Int(4)", "Second.String(hi)",
                                "Second.Transform(Target)", "Second.Void()"}));

    // Enabling "Late" adds it last; re-enabling "First" moves it behind "Late".
    calls().clear();
    // "Late" starts disabled, which is why it is absent from the calls above.
    FindRoot(*scene, "Late")->GetComponent<Game::Events::IntEventListener>()->enabled(true);
    auto* first = FindRoot(*scene, "First")->GetComponent<Game::Events::IntEventListener>();
    first->enabled(false);
    first->enabled(true);
    // The asset comes from the scene manager's own database, so the raise reaches the listeners of
    // the loaded scene.
    auto* score = sm.database().LoadAsset<Game::Events::IntEventChannelSO>("assets/Score.asset.json");
    ASSERT_NE(score, nullptr);
    // Raising the Int channel directly bypasses the button, so no String, Transform or Void calls
    // follow.
    score->RaiseEvent(7);
    EXPECT_EQ(calls(), (Strings{"Second.Int(7)", "Late.Int(7)", "First.Int(7)"}));

    // A listener in another loaded scene hears the raise made from the first one.
    ASSERT_NE(sm.LoadScene(1, platform::LoadSceneMode::Additive), nullptr);
    // Reading the log doesn't empty it, so the three calls above must be dropped first.
    calls().clear();
    press->RaiseEvent();
    // "Remote" was enabled last and so comes fourth on the Int channel, while the order changed
    // earlier still holds for the others.
    EXPECT_EQ(calls(), (Strings{"Second.Int(4)", "Late.Int(4)", "First.Int(4)", "Remote.Int(4)",
                                "Second.String(hi)", "Second.Transform(Target)", "Second.Void()"}));
}

TEST_F(EventsContentTest, UnloadingAScenesListenersLeavesTheChannelWithTheRest) {
    platform::SceneManager& sm = platform::SceneManager::Install(engine(), FixtureRoot("events"));
    ASSERT_NE(sm.LoadScene(0), nullptr);
    platform::Scene* remote = sm.LoadScene(1, platform::LoadSceneMode::Additive);
    ASSERT_NE(remote, nullptr);
    auto* score = sm.database().LoadAsset<Game::Events::IntEventChannelSO>("assets/Score.asset.json");
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->onEventRaised.count(), 3u);  // First, Second, Remote ("Late" is disabled)

    // The unload is only requested here, so the count is read after a step has run.
    sm.UnloadSceneAsync(*remote);
    Step();
    EXPECT_EQ(score->onEventRaised.count(), 2u);
    score->RaiseEvent(1);
    EXPECT_EQ(calls(), (Strings{"First.Int(1)", "Second.Int(1)"}));
}

}  // namespace
}  // namespace gametest
