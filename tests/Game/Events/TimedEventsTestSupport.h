#pragma once
// Shared by the timed, sequenced and input-driven event suites: the game's event types registered, a
// way to configure a component before its creation step, and a log of the events raised.
#include <string>
#include <utility>
#include <vector>

#include "EventsTestSupport.h"
#include "Game/BindableEvents.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace gametest {

class TimedEventsTest : public GameEventTest {
protected:
    // Adds a T to a new object, lets `configure` set its fields and listeners, then activates the
    // object so that Awake and OnEnable see them.
    template <class T, class F>
    T& Spawn(const char* name, F&& configure) {
        platform::GameObject& go = CreateObject(name);
        go.SetActive(false);
        T& component = go.template AddComponent<T>();
        std::forward<F>(configure)(component);
        go.SetActive(true);
        return component;
    }

    // Each raise of `event` appends `label` to the log.
    void Hear(Game::VoidBindableEvent& event, std::string label) {
        event.AddListener([this, label = std::move(label)] { heard.push_back(label); });
    }
    void Hear(Game::BoolBindableEvent& event, const std::string& label) {
        event.AddListener([this, label](bool v) { heard.push_back(label + (v ? "(true)" : "(false)")); });
    }

    // The events raised since the last call.
    std::vector<std::string> Take() { return std::exchange(heard, {}); }

    // Lets one frame last up to `seconds` (frames are capped at 1/3 s by default).
    void AllowFramesOf(float seconds) { platform::Time::maximumDeltaTime(seconds); }

    std::vector<std::string> heard;
};

using Strings = std::vector<std::string>;

}  // namespace gametest
