#pragma once
// FrameClock: the game's clock. It starts manual — the player loop advances it by a fixed step, so a
// headless run (and a screenshot, autopilot or replay run) plays the same frames on every machine; the
// engine's real time is this clock too, so real-time waits take the same frames — and switches to the
// real monotonic clock once a player plays in a window, continuing from the game time reached so far.
#include "platform/core/Clock.h"

namespace app {

class FrameClock final : public platform::Clock {
public:
    double Now() const override { return real_ ? base_ + (wall_.Now() - start_) : manual_; }
    bool real() const { return real_; }
    // Manual only: moves the time on by `seconds`.
    void Advance(double seconds) { manual_ += seconds; }
    void SwitchToRealTime() {
        base_ = manual_;
        start_ = wall_.Now();
        real_ = true;
    }

private:
    platform::RealClock wall_;
    double manual_ = 0.0;
    double base_ = 0.0;
    double start_ = 0.0;
    bool real_ = false;
};

}  // namespace app
