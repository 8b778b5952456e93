/*
 * Checks which frame a new behaviour or routine first runs in, whatever the position of that frame
 * against the fixed steps. The fixture sets a frame time that leaves some frames without a fixed
 * step. A Driver lends its Start or Update to a lambda, which creates or enables FirstFrames
 * objects, or starts a routine, in the middle of a frame. Both tests note Time::frameCount() at
 * the cause and at the effect, and expect a difference of exactly one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Routine.h"
#include "tests/support/TestEngine.h"

namespace platform::testing {
namespace {

// Notes the frame of its Start and of its first Update.
class FirstFrames : public Behaviour {
public:
    // -1 means the callback has not run yet; Update relies on it to keep only its first frame.
    std::int64_t startFrame = -1;
    std::int64_t firstUpdateFrame = -1;
    void Start() override { startFrame = Time::frameCount(); }
    void Update() override {
        if (firstUpdateFrame < 0) firstUpdateFrame = Time::frameCount();
    }
};

// Runs `onUpdate` / `onStart` from its own callbacks.
class Driver : public Behaviour {
public:
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    void Start() override {
        if (onStart) onStart();
    }
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

// Frames of 1/60 s against fixed steps of 0.02 s: every sixth frame has no fixed step.
class FrameOrderTest : public EngineTest {
protected:
    FrameOrderTest() { frameTime(1.0 / 60.0); }
};

TEST_F(FrameOrderTest, ObjectsSpawnedOrEnabledDuringAFrameGetTheirFirstUpdateOnTheNextOne) {
    enum class How { Spawned, Enabled };
    for (How how : {How::Spawned, How::Enabled}) {
        SCOPED_TRACE(how == How::Spawned ? "spawned" : "enabled");
        auto& driver = CreateObject("driver").AddComponent<Driver>();
        std::vector<FirstFrames*> made;
        std::vector<std::int64_t> madeIn;
        std::vector<FirstFrames*> waiting;
        for (int i = 0; i < 12; ++i) {
            auto& f = CreateObject("waiting").AddComponent<FirstFrames>();
            // Disabled before any frame runs, so Start and Update hold off until the driver
            // enables it.
            f.enabled(false);
            waiting.push_back(&f);
        }
        driver.onUpdate = [&] {
            FirstFrames* f = nullptr;
            if (how == How::Spawned) {
                f = &CreateObject("spawned").AddComponent<FirstFrames>();
            } else {
                // One entry is added to made per driver Update, so its size is the index of the
                // next unused object: 0 in the first frame, 11 in the twelfth.
                f = waiting[made.size()];
                f->enabled(true);
            }
            made.push_back(f);
            madeIn.push_back(Time::frameCount());
        };
        int framesWithoutFixedStep = 0;
        for (int frame = 0; frame < 12; ++frame) {
            const double fixedBefore = Time::fixedTime();
            Step();
            if (Time::fixedTime() == fixedBefore) ++framesWithoutFixedStep;
        }
        // The extra frame gives the object made in frame twelve its first Update. With the
        // callback still set, it would also read waiting[12], past the end.
        driver.onUpdate = nullptr;
        Step();
        ASSERT_GE(framesWithoutFixedStep, 2) << "the case needs frames without a fixed step";
        ASSERT_EQ(made.size(), 12u);
        for (std::size_t i = 0; i < made.size(); ++i) {
            EXPECT_EQ(made[i]->startFrame, madeIn[i] + 1) << "made in frame " << madeIn[i];
            EXPECT_EQ(made[i]->firstUpdateFrame, madeIn[i] + 1) << "made in frame " << madeIn[i];
        }
        DestroyImmediate(driver.gameObject());
    }
}

Routine WaitOneFrame(std::vector<std::int64_t>& frames) {
    frames.push_back(Time::frameCount());
    co_await NextFrame{};
    frames.push_back(Time::frameCount());
}

TEST_F(FrameOrderTest, ARoutineStartedFromUpdateOrStartThatWaitsOneFrameResumesInTheNextFrame) {
    enum class From { Start, Update };
    for (From from : {From::Start, From::Update}) {
        SCOPED_TRACE(from == From::Start ? "from Start" : "from Update");
        for (int offset = 0; offset < 6; ++offset) {  // every position against the fixed steps
            SCOPED_TRACE(offset);
            std::vector<std::int64_t> frames;
            for (int i = 0; i < offset; ++i) Step();
            auto& driver = CreateObject("driver").AddComponent<Driver>();
            auto start = [&] { driver.StartRoutine(WaitOneFrame(frames)); };
            if (from == From::Start)
                driver.onStart = start;
            else
                driver.onUpdate = [&] {
                    // StartRoutine runs the body up to its first wait at once, so frames is filled
                    // by the first call and later Updates start no second routine.
                    if (frames.empty()) start();
                };
            Step(3);
            ASSERT_EQ(frames.size(), 2u);
            EXPECT_EQ(frames[1], frames[0] + 1);
            // The driver's lambdas refer to locals of this iteration, so it must be gone before
            // the next Step.
            DestroyImmediate(driver.gameObject());
        }
    }
}

}  // namespace
}  // namespace platform::testing
