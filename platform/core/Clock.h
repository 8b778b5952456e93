#pragma once
// Clocks that drive the engine: a real monotonic clock for the game, a manual one for tests and
// headless runs.
namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since an arbitrary start.
    virtual double Now() const = 0;
};

class RealClock final : public Clock {
public:
    double Now() const override;
};

class ManualClock final : public Clock {
public:
    double Now() const override { return now_; }
    void Advance(double seconds) { now_ += seconds; }
    void Set(double seconds) { now_ = seconds; }

private:
    double now_ = 0.0;
};

}  // namespace platform
