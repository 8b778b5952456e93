/*
 * Builds the engine that the autopilot tests run in and feeds it the autopilot's input through a
 * recording probe. The constructor registers types and installs systems, then Restart creates the
 * autopilot and its probe and makes the probe the input source. From then on a request to fill an
 * input frame goes through the probe to the autopilot, and the result is copied for the test.
 * Scenes are loaded afterwards, from paths under the source directory.
 */
#include "tests/app/autopilot/AutopilotFixture.h"

#include <algorithm>
#include <cstdlib>

#include "Game/GameTypes.h"
#include "VelmorAds/RegisterVelmorAdsTypes.h"
#include "platform/ads/AdsSystem.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/ui/UiSystem.h"
#include "platform/vcam/VcamSystem.h"
#include "platform/video/VideoBackend.h"
#include "tests/support/AllocationCounter.h"

namespace autopilot_test {

std::uint64_t AllocationCount() {
    return platform::testing::AllocationCount();
}

std::filesystem::path SourceDir() {
    const char* source = std::getenv("DS_SOURCE_DIR");
    return source ? std::filesystem::path(source) : std::filesystem::current_path();
}

// A content tree without a settings folder counts as success; false means that at least one
// settings file failed to load.
bool LoadProjectSettings(platform::AssetDatabase& database) {
    namespace fs = std::filesystem;
    const fs::path dir = database.root() / "settings";
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return true;
    std::vector<std::string> names;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        // 11 is the length of ".asset.json", so a file with nothing before that suffix is skipped.
        if (name.size() > 11 && name.ends_with(".asset.json")) names.push_back(std::move(name));
    }
    // Directory iteration has no guaranteed order; sorting keeps the load order the same on every
    // machine.
    std::sort(names.begin(), names.end());
    bool ok = true;
    // LoadAsset stands left of && so that the remaining files are still loaded after one has
    // failed.
    for (const std::string& name : names) ok = database.LoadAsset("settings/" + name) != nullptr && ok;
    return ok;
}

void Probe::Fill(platform::InputFrame& frame) {
    const std::uint64_t before = AllocationCount();
    autopilot_.Fill(frame);
    // Taken before the recording below, whose growing vector would otherwise be counted as the
    // autopilot's allocations.
    if (countAllocations) fillAllocations += AllocationCount() - before;
    if (!record) return;
    FrameInput input;
    // An axis or button absent from the frame leaves its default, zero or false, in the record.
    if (const auto* x = frame.FindAxis("Mouse X")) input.mouseX = x->value;
    if (const auto* y = frame.FindAxis("Mouse Y")) input.mouseY = y->value;
    if (const auto* fire = frame.FindButton("Fire1")) {
        input.fireHeld = fire->key.held;
        input.firePressed = fire->key.pressed;
    }
    input.clicked = frame.pointer.key.pressed;
    input.pointer = frame.pointer.position;
    frames.push_back(input);
}

AutopilotTest::AutopilotTest(std::uint64_t seed, const app::AutopilotOptions& options) {
    using namespace platform;
    // Tests count frames on this basis: 180 steps are three seconds.
    frameTime(1.0 / 60.0);
    TypeRegistry& registry = TypeRegistry::Global();
    Game::RegisterAllTypes(registry);
    VelmorAds::RegisterVelmorAdsTypes(registry);
    registry.Register<ClickLog, Behaviour>("AutopilotTest.ClickLog").Method<&ClickLog::Record>("Record");
    Screen::SetSize(1280, 720);
    Engine& e = engine();
    e.AddSystem<PhysicsSystem>();
    e.AddSystem<NavigationSystem>();
    UiSystem::Install(e);
    AnimationSystem::Install(e);
    VcamSystem::Install(e);
    e.AddSystem<AudioSystem>();
    e.AddSystem<VideoSystem>();
    e.AddSystem<ads::AdsSystem>();
    RenderSystem::Install(e);
    Restart(seed, options);
}

AutopilotTest::~AutopilotTest() {
    // Runs before the members are destroyed, so the input system, which holds a plain pointer,
    // lets go of the probe first.
    platform::InputSystem::Install(engine()).SetSource(nullptr);
}

void AutopilotTest::Restart(std::uint64_t seed, const app::AutopilotOptions& options) {
    autopilot = std::make_unique<app::Autopilot>(seed, options);
    // The probe keeps a reference to the autopilot, so a new autopilot needs a new probe, and the
    // input system must then be given the new pointer before the next step.
    probe = std::make_unique<Probe>(*autopilot);
    platform::InputSystem::Install(engine()).SetSource(probe.get());
}

platform::Scene* AutopilotTest::LoadFixture(const std::string& root, int index) {
    auto& manager = platform::SceneManager::Install(engine(), (SourceDir() / root).string());
    return manager.LoadScene(index);
}

void BootedGameTest::SetUp() {
    auto& manager = platform::SceneManager::Install(engine(), (SourceDir() / "content").string());
    // Settings are loaded before the boot scene, so they are in place when its objects start.
    ASSERT_TRUE(LoadProjectSettings(manager.database()));
    ASSERT_NE(manager.LoadScene(0), nullptr);
}

}  // namespace autopilot_test
