/*
 * Reads and writes the frame times of the current engine through static accessors, and supplies
 * the steady clock reading of RealClock. Each accessor looks the engine up again, so no pointer to
 * it is kept. Without an engine, getters return the defaults of TimeState and setters do nothing.
 */
#include "platform/core/Time.h"

#include <algorithm>
#include <chrono>

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"

namespace platform {

namespace {
const TimeState& State() {
    static const TimeState kIdle{};
    Engine* e = Engine::Current();
    return e ? e->time() : kIdle;
}
TimeState* Mutable() {
    Engine* e = Engine::Current();
    return e ? &e->time() : nullptr;
}
}  // namespace

float Time::deltaTime() {
    const TimeState& t = State();
    // The time() getter makes the same switch, so the two stay consistent within a fixed step.
    return t.inFixedTimeStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return State().fixedDeltaTime; }
void Time::fixedDeltaTime(float seconds) {
    // Keeps the step positive: 0 or a negative value becomes 0.0001.
    if (TimeState* t = Mutable()) t->fixedDeltaTime = std::max(seconds, 0.0001f);
}
float Time::timeScale() { return State().timeScale; }
void Time::timeScale(float scale) {
    if (TimeState* t = Mutable()) t->timeScale = std::max(scale, 0.0f);
}
float Time::maximumDeltaTime() { return State().maximumDeltaTime; }
void Time::maximumDeltaTime(float seconds) {
    if (TimeState* t = Mutable()) t->maximumDeltaTime = std::max(seconds, 0.0f);
}
double Time::time() {
    const TimeState& t = State();
    return t.inFixedTimeStep ? t.fixedTime : t.time;
}
double Time::unscaledTime() { return State().unscaledTime; }
double Time::fixedTime() { return State().fixedTime; }
double Time::realtimeSinceStartup() { return State().realtimeSinceStartup; }
std::int64_t Time::frameCount() { return State().frameCount; }
bool Time::inFixedTimeStep() { return State().inFixedTimeStep; }

double RealClock::Now() const {
    using namespace std::chrono;
    // The epoch of steady_clock is arbitrary, so only differences between two readings mean
    // anything.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace platform
