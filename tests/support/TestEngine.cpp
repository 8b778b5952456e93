/*
 * Runs an engine by hand for tests: each step advances a manual clock, then runs one engine step,
 * and teardown turns captured error entries into test failures.
 */
#include "tests/support/TestEngine.h"

#include <cmath>
#include <cstdlib>

#include "platform/core/Application.h"
#include "platform/core/Random.h"

namespace platform::testing {

TestEngine::TestEngine(double frameTime) : frameTime_(frameTime) {
    // Quiet unless asked: DS_TEST_LOG=info|warning|error shows the log on stderr.
    LogLevel level = LogLevel::Off;
    if (const char* env = std::getenv("DS_TEST_LOG")) {
        std::string v = env;
        level = v == "info" ? LogLevel::Info : v == "warning" ? LogLevel::Warning : LogLevel::Error;
    }
    Log::Stderr().minimum(level);
    Log::AddSink(&log_);
    Application::Reset();
    engine_ = std::make_unique<Engine>(&clock_);
    Random::InitState(12345);
}

TestEngine::~TestEngine() {
    // The engine goes first, while the sink is still registered, so errors logged during its
    // destruction reach log_, though after TearDown has checked it.
    engine_.reset();
    Log::RemoveSink(&log_);
}

GameObject& TestEngine::CreateObject(std::string name, Transform* parent) {
    return engine_->CreateGameObject(std::move(name), parent);
}

void TestEngine::Step(int frames) {
    for (int i = 0; i < frames; ++i) StepFrame(frameTime_);
}

void TestEngine::StepFrame(double seconds) {
    clock_.Advance(seconds);
    engine_->Step();
}

void TestEngine::StepSeconds(double seconds) {
    // Rounds up: 0.05 s at 0.02 s per frame gives 2.5, so 3 frames. Subtracting 1e-9 stops a
    // quotient a hair above a whole number from adding a frame.
    const int frames = static_cast<int>(std::ceil(seconds / frameTime_ - 1e-9));
    Step(frames);
}

void EngineTest::TearDown() {
    if (!errorsExpected_) {
        for (const LogEntry& e : log().entries())
            if (e.level == LogLevel::Error) ADD_FAILURE() << "error logged: " << e.message;
    }
}

}  // namespace platform::testing
