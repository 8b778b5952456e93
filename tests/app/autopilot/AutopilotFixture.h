#pragma once
// Fixture of the autopilot suite: an engine with the systems a game run has (physics, navigation, UI,
// animation, virtual cameras, audio, video, ads, rendering), every game type registered (the built-in
// in-memory preference store starts empty with each engine), and the autopilot as the input source behind a
// probe that records what it wrote each frame and counts the heap allocations made inside its Fill.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/autopilot/Autopilot.h"
#include "platform/content/AssetDatabase.h"
#include "platform/core/Behaviour.h"
#include "platform/input/InputFrame.h"
#include "platform/input/InputSource.h"
#include "tests/support/TestEngine.h"

namespace autopilot_test {

// Heap allocations made on this thread since the process started (this suite's operator new).
std::uint64_t AllocationCount();

std::filesystem::path SourceDir();

// Loads the content tree's project settings (settings/*.asset.json, in name order) as a game run does.
bool LoadProjectSettings(platform::AssetDatabase& database);

// Records the clicks of fixture buttons (bound to Record in the scene).
class ClickLog : public platform::Behaviour {
public:
    void Record(std::int32_t value) { values.push_back(value); }
    std::vector<std::int32_t> values;
};

// What the autopilot wrote in one frame.
struct FrameInput {
    float mouseX = 0.0f;
    float mouseY = 0.0f;
    bool fireHeld = false;
    bool firePressed = false;
    bool clicked = false;
    platform::Vector2 pointer{0, 0};
    friend bool operator==(const FrameInput&, const FrameInput&) = default;
};

// The autopilot behind a probe: the test sees every frame it wrote and may look before it.
class Probe final : public platform::InputSource {
public:
    explicit Probe(app::Autopilot& autopilot) : autopilot_(autopilot) {}
    void Fill(platform::InputFrame& frame) override;

    std::vector<FrameInput> frames;
    std::uint64_t fillAllocations = 0;  // counted once `countAllocations` is set
    bool countAllocations = false;
    bool record = true;

private:
    app::Autopilot& autopilot_;
};

class AutopilotTest : public platform::testing::EngineTest {
protected:
    explicit AutopilotTest(std::uint64_t seed = 1, const app::AutopilotOptions& options = {});
    ~AutopilotTest() override;

    // Loads build index `index` of `root` (relative to the source tree) through the scene manager.
    platform::Scene* LoadFixture(const std::string& root, int index);

    // Starts the autopilot over with another seed or options (before stepping).
    void Restart(std::uint64_t seed, const app::AutopilotOptions& options = {});

    std::unique_ptr<app::Autopilot> autopilot;
    std::unique_ptr<Probe> probe;
};

// The demo game's own content, started from its boot scene.
class BootedGameTest : public AutopilotTest {
protected:
    void SetUp() override;
};

}  // namespace autopilot_test
