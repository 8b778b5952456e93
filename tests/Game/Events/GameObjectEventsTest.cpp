// GameObjectEvents: raised on every enable and disable, destruction included.
#include <gtest/gtest.h>

#include "Game/Events/GameObjectEvents.h"
#include "TimedEventsTestSupport.h"
#include "platform/core/Engine.h"

namespace gametest {
namespace {

using Game::Events::GameObjectEvents;

class GameObjectEventsTest : public TimedEventsTest {};

TEST_F(GameObjectEventsTest, RaisedOnEveryEnableAndDisable) {
    // The listeners are attached while the object is still inactive, so the activation at the end
    // of Spawn supplies the first "enabled".
    GameObjectEvents& events = Spawn<GameObjectEvents>("door", [&](GameObjectEvents& e) {
        Hear(e.onEnableEvent, "enabled");
        Hear(e.onDisableEvent, "disabled");
    });
    events.gameObject().SetActive(false);
    events.gameObject().SetActive(true);
    events.enabled(false);
    events.enabled(true);
    // The object is enabled at this point, so its destruction supplies the sixth entry,
    // "disabled". The log is read after a step has run.
    platform::Destroy(events.gameObject());
    Step();
    EXPECT_EQ(Take(), (Strings{"enabled", "disabled", "enabled", "disabled", "enabled", "disabled"}));
}

}  // namespace
}  // namespace gametest
