/*
 * Draws an index into the event list and invokes that entry, on request or on enabling.
 */
#include "Game/Events/RandomEventExecutor.h"

#include "platform/core/Random.h"

namespace Game::Events {

void RandomEventExecutor::Execute() {
    if (events.empty()) return;
    // The upper bound is exclusive: three events give index 0, 1 or 2.
    const int index = platform::Random::Range(0, static_cast<int>(events.size()));
    events[static_cast<std::size_t>(index)].Invoke();
}

// Runs on every enable, not just the first.
void RandomEventExecutor::OnEnable() {
    if (playOnAwake) Execute();
}

void RandomEventExecutor::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("playOnAwake", playOnAwake);
    archive.Field("events", events);
}

}  // namespace Game::Events
