#pragma once
// The fixture every suite builds on: an engine on a manual clock with the log captured.
//
//   class MyTest : public platform::testing::EngineTest {};
//   TEST_F(MyTest, Something) { auto& g = CreateObject("a"); auto& h = g.AddComponent<Health>(); Step(); }
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace platform::testing {

class TestEngine {
public:
    // A frame of `frameTime` seconds per Step by default (one fixed step of 0.02 s).
    explicit TestEngine(double frameTime = 0.02);
    ~TestEngine();

    Engine& engine() { return *engine_; }
    ManualClock& clock() { return clock_; }
    CaptureLogSink& log() { return log_; }

    GameObject& CreateObject(std::string name = "GameObject", Transform* parent = nullptr);
    // Advances the clock by the frame time and steps, `frames` times.
    void Step(int frames = 1);
    void StepFrame(double seconds);
    // Steps whole frames until at least `seconds` of clock time have passed.
    void StepSeconds(double seconds);
    double frameTime() const { return frameTime_; }
    void frameTime(double seconds) { frameTime_ = seconds; }

private:
    ManualClock clock_;
    CaptureLogSink log_;
    double frameTime_;
    std::unique_ptr<Engine> engine_;
};

// GoogleTest fixture owning a TestEngine; fails the test if anything was logged at error level
// unless the test called ExpectErrors().
class EngineTest : public ::testing::Test, public TestEngine {
protected:
    void TearDown() override;
    void ExpectErrors() { errorsExpected_ = true; }

private:
    bool errorsExpected_ = false;
};

}  // namespace platform::testing
