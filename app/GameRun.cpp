#include "GameRun.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "Arguments.h"
#include "Bake.h"
#include "Digest.h"
#include "FrameClock.h"
#include "Interrupt.h"
#include "ProjectSettings.h"
#include "RegisterTypes.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#if DS_HAS_WINDOW
#include "platform/window/GameWindow.h"
#include "platform/window/WindowInputSource.h"
#endif
#if DS_HAS_GAME
#include "EngineSystems.h"
#include "Game/Combat/Health.h"
#include "Game/LevelManagement/LevelData.h"
#include "Game/LevelManagement/LevelManager.h"
#include "Game/LevelManagement/LevelsData.h"
#include "Game/SceneManagement/SceneID.h"
#include "MissionWatch.h"
#include "RunManagers.h"
#include "SavedGame.h"
#include "platform/clock/WallClock.h"
#include "platform/input/InputFileError.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ReplayInputSource.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsPath.h"
#include "platform/prefs/PrefsStore.h"
#endif
#if DS_HAS_AUTOPILOT
#include "app/autopilot/Autopilot.h"
#endif

namespace app {

namespace {

constexpr std::uint64_t kDefaultFrames = 10;  // a plain scene headless, and screenshot runs
constexpr double kStep = 1.0 / 60.0;
constexpr std::int64_t kLingerFrames = 120;        // 2 s after a mission's end: its end screen shows
constexpr std::int64_t kStallFrames = 300 * 60;    // the demo: 5 minutes without a load or a mission end
constexpr std::int64_t kMissionFrames = 600 * 60;  // a mission scene: 10 minutes

// Counts what the log says while the game runs, for the closing report.
class LogCounter final : public platform::LogSink {
public:
    void Write(const platform::LogEntry& e) override {
        if (e.level == platform::LogLevel::Warning) ++warnings;
        if (e.level == platform::LogLevel::Error) ++errors;
    }
    int warnings = 0;
    int errors = 0;
};

// Removes the sink however the run ends.
class ScopedSink {
public:
    explicit ScopedSink(platform::LogSink* sink) : sink_(sink) { platform::Log::AddSink(sink_); }
    ~ScopedSink() { platform::Log::RemoveSink(sink_); }
    ScopedSink(const ScopedSink&) = delete;
    ScopedSink& operator=(const ScopedSink&) = delete;

private:
    platform::LogSink* sink_;
};

#if DS_HAS_GAME
// The wall clock of a run the player does not steer: a fixed date moving on with the run's clock, so
// the daily rewards of a replay see the same times as its recording. Read from any thread.
class RunWallClock final : public platform::WallClockSource {
public:
    platform::LocalDateTime Now() const override { return start_.AddSeconds(seconds_.load()); }
    void Set(double seconds) { seconds_.store(static_cast<std::int64_t>(std::floor(seconds))); }

private:
    platform::LocalDateTime start_ = *platform::LocalDateTime::FromParts(2026, 1, 1, 9, 0, 0);
    std::atomic<std::int64_t> seconds_{0};
};
#endif

#if DS_HAS_WINDOW
// The window the run plays in, or null for the headless run. `refused` is set when a window was
// demanded (--window, --screenshot) and cannot be made.
std::unique_ptr<platform::GameWindow> OpenGameWindow(platform::Engine& engine, const PlayOptions& play,
                                                     bool& refused) {
    refused = false;
    if (play.display == PlayOptions::Display::Headless) return nullptr;
    // Ctrl-C stays ours (see Interrupt.h) instead of becoming SDL's quit event.
    ::setenv("SDL_NO_SIGNAL_HANDLERS", "1", 0);
    platform::WindowOptions options;
    options.contentRoot = play.contentDir;
    std::string why;
    auto window = platform::GameWindow::Open(engine, options, why);
    if (window) return window;
    if (play.display == PlayOptions::Display::Window || !play.screenshot.empty()) {
        std::fprintf(stderr, "dronestrike: cannot open a window: %s\n", why.c_str());
        refused = true;
    } else {
        std::fprintf(stderr, "dronestrike: %s Playing headless.\n", why.c_str());
    }
    return nullptr;
}
#endif

RunReport Refused(int code) {
    RunReport r;
    r.exitCode = code;
    return r;
}

#if DS_HAS_GAME
// Builds the mesh for the geometry now in the scene (at once from the cache when the game already
// built it) and writes its bake.
void BakeNavigation(const std::string& directory, RunReport& report) {
    auto* navigation = platform::NavigationSystem::Current();
    std::string error = "the scene has no navigation mesh";
    if (navigation && navigation->Rebuild() && navigation->BakeCurrentMesh(directory, &error)) {
        report.navigationBake = directory;
        return;
    }
    std::fprintf(stderr, "dronestrike bake: %s\n", error.c_str());
}
#endif

}  // namespace

PlayOptions UnattendedRun(const std::string& contentDir, int level) {
    PlayOptions play;
    play.contentDir = contentDir;
    play.display = PlayOptions::Display::Headless;
    play.inMemoryPrefs = true;
    play.startLevel = level;
    play.quiet = true;
    return play;
}

RunReport RunGame(const PlayOptions& play) {
    using namespace platform;
    RegisterAllTypes();
    InstallInterruptHandlers();  // before loading: a Ctrl-C while the scene loads still gets its report
    const std::string& contentDir = play.contentDir;
    int sceneIndex = play.sceneIndex;
    LogCounter counter;
    ScopedSink countLog(&counter);
#if DS_HAS_GAME
    // The saved game and the wall clock outlive the engine: components that save when they are
    // disabled (the daily reward calendar) still reach them while the engine tears the scenes down.
    // A store held by another running game, or one that cannot be opened, is reported and the run
    // goes on with an in-memory store (nothing of it is saved).
    ReplayPrefs replayPrefs;  // outlives the store opened on it
    std::unique_ptr<PrefsStore> prefs;
    if (play.inMemoryPrefs) {
        prefs = std::make_unique<PrefsStore>();
    } else if (!play.replayFile.empty() && play.prefsPath.empty()) {
        prefs = replayPrefs.Open(play.replayFile);
    } else {
        prefs = PrefsStore::OpenOrInMemory(ResolvePrefsPath(play.prefsPath));
    }
    PlayerPrefs::Install(prefs.get());
    if (!play.recordFile.empty() && !SnapshotPrefsForRecording(*prefs, play.recordFile))
        return Refused(kExitContentOrGameError);
    RunWallClock wallClock;
    std::optional<ScopedWallClockSource> wallClockScope;
#endif
    FrameClock clock;
    Engine engine(&clock);
    Random::InitState(play.seed);
#if DS_HAS_GAME
    InstallEngineSystems(engine, play.seed);
    // Navigation meshes baked with the content (dronestrike bake) spare a first load the build; a
    // bake is used only for exactly the geometry and settings it was made from.
    if (auto* navigation = NavigationSystem::Current())
        navigation->bakes({std::filesystem::path(contentDir) / kNavigationBakeDir, false});
    MissionWatch& watch = engine.AddSystem<MissionWatch>(engine);
#endif
    SceneManager& scenes = SceneManager::Install(engine, contentDir);
#if DS_HAS_WINDOW
    // Opened before the scene loads, so the scene starts with Screen at the window's size. Declared
    // after the engine: the window hands rendering and input back before the engine goes.
    bool refused = false;
    const std::unique_ptr<GameWindow> window = OpenGameWindow(engine, play, refused);
    if (refused) return Refused(kExitContentOrGameError);
    const bool inWindow = window != nullptr;
#else
    const bool inWindow = false;
#endif
    if (!LoadProjectSettings(scenes.database())) {
        std::fprintf(stderr, "dronestrike: the project settings in %s/settings have errors (listed above)\n",
                     contentDir.c_str());
        return Refused(kExitContentOrGameError);
    }
    if (scenes.sceneCountInBuildSettings() == 0 && !scenes.buildListErrors().empty()) {
        std::fprintf(stderr, "dronestrike: %s has no usable build list (errors listed above)\n",
                     contentDir.c_str());
        return Refused(kExitContentOrGameError);
    }

    // What plays: the player in a window, else the autopilot, a replay or nothing.
    bool playerAtControls = false;
    std::string inputName;
#if DS_HAS_GAME
    // The level list: read up front for the demo and a direct start, else from a mission's manager.
    Game::LevelManagement::LevelsData* levels =
        sceneIndex == 0 || play.startLevel > 0 ? LoadLevelList(scenes.database()) : nullptr;
    if (play.startLevel > 0) {
        if (!levels || play.startLevel > levels->levelCount() || !levels->scene()) {
            std::fprintf(stderr, "dronestrike: %s has no level %d\n", contentDir.c_str(), play.startLevel);
            return Refused(kExitUsage);
        }
        levels->SetCurrentLevelIndex(play.startLevel - 1);
        if (auto* level = levels->LevelAt(play.startLevel - 1)) level->Unlock(true);
        sceneIndex = levels->scene()->buildIndex();
    }
    std::unique_ptr<InputSource> source;
    ReplayInputSource* replay = nullptr;
#if DS_HAS_AUTOPILOT
    Autopilot* autopilot = nullptr;
#endif
    std::unique_ptr<InputRecorder> recorder;
    try {
        if (!play.replayFile.empty()) {
            auto r = std::make_unique<ReplayInputSource>(play.replayFile);
            replay = r.get();
            source = std::move(r);
            inputName = "replay " + play.replayFile;
        } else if (play.input == PlayOptions::Input::Idle) {
            inputName = "idle";
        } else if (inWindow && play.input == PlayOptions::Input::Default) {
            playerAtControls = true;
            inputName = "the player";
        } else {
#if DS_HAS_AUTOPILOT
            auto pilot = std::make_unique<Autopilot>(play.seed);
            autopilot = pilot.get();
            source = std::move(pilot);
            inputName = "autopilot";
#else
            inputName = "idle (this build has no autopilot)";
#endif
        }
        InputSource* playing = source.get();
#if DS_HAS_WINDOW
        if (playerAtControls) playing = &window->input();
#endif
        if (!play.recordFile.empty()) {
            recorder = std::make_unique<InputRecorder>(playing, play.recordFile);
            playing = recorder.get();
        }
        InputSystem::Install(engine).SetSource(playing);
    } catch (const InputFileError& e) {
        std::fprintf(stderr, "dronestrike: %s\n", e.what());
        return Refused(kExitContentOrGameError);
    }
    // Anything not steered by the player runs on the fixed step and a wall clock of its own, and so
    // does a player being recorded (at the window's 60 Hz that is real time anyway) or photographed.
    const bool realTime = playerAtControls && play.screenshot.empty() && play.recordFile.empty();
    if (!realTime)
        wallClockScope.emplace(
            std::shared_ptr<const WallClockSource>(&wallClock, [](const WallClockSource*) {}));
    const bool demo = levels != nullptr && sceneIndex == 0 && play.startLevel == 0;
#else
    playerAtControls = inWindow;
    const bool realTime = playerAtControls && play.screenshot.empty();
    const bool demo = false;
#endif
    if (sceneIndex < 0 || sceneIndex >= scenes.sceneCountInBuildSettings()) {
        std::fprintf(stderr, "dronestrike: no scene with build index %d in %s (it lists %d)\n", sceneIndex,
                     contentDir.c_str(), scenes.sceneCountInBuildSettings());
        return Refused(kExitUsage);
    }
#if DS_HAS_GAME
    if (playerAtControls && sceneIndex != 0) PlaceRunManagers(scenes.database());
#endif
    Scene* scene = scenes.LoadScene(sceneIndex);
    if (!scene) {
        std::fprintf(stderr, "dronestrike: scene %d of %s failed to load (errors listed above)\n", sceneIndex,
                     contentDir.c_str());
        return Refused(kExitContentOrGameError);
    }
    RunReport report;
    report.sceneName = scene->name();
    report.sceneIndex = sceneIndex;
    report.input = inputName;
    report.demo = demo;
    report.inWindow = inWindow;
#if DS_HAS_GAME
    const bool missionScene = !demo && watch.missionOpen();
    if (!levels)
        if (const auto* manager = engine.FindObjectOfType<Game::LevelManagement::LevelManager>())
            levels = manager->levelsData.get();
#else
    const bool missionScene = false;
#endif
    // The game ends the runs it plays itself (or --frames first); a plain scene runs a few frames; the
    // player plays until done.
    const bool gameEndsRun = !playerAtControls && (demo || missionScene);
    std::uint64_t frames = play.framesGiven                                               ? play.frames
                           : (playerAtControls && play.screenshot.empty()) || gameEndsRun ? 0
                                                                                          : kDefaultFrames;
    bool unlimited = frames == 0;
#if DS_HAS_GAME
    if (replay) {  // a recording holds every frame it was made of, and no more
        const auto length = static_cast<std::uint64_t>(replay->length());
        frames = play.framesGiven && !unlimited ? std::min(frames, length) : length;
        unlimited = false;
    }
#endif
    if (realTime) clock.SwitchToRealTime();
    std::uint64_t ran = 0;
    while ((unlimited || ran < frames) && !Application::quitRequested() && interruptSignal() == 0) {
#if DS_HAS_WINDOW
        if (window && !window->PumpEvents()) {
            report.closedByPlayer = true;
            break;
        }
#endif
        if (!clock.real()) {
            clock.Advance(kStep);
            // Loads become ready in the same frame on every run.
            scenes.WaitForBackgroundWork();
        }
#if DS_HAS_GAME
        wallClock.Set(clock.Now());
#endif
        engine.Step();
#if DS_HAS_WINDOW
        if (window) window->Present();
#endif
        ++ran;
#if DS_HAS_GAME
        if (play.stopAtMissionStart && !watch.missions().empty()) {
            report.stopReason = "a mission started";
            if (!play.bakeNavigationTo.empty()) BakeNavigation(play.bakeNavigationTo, report);
            break;
        }
        if (!gameEndsRun) continue;
        const std::int64_t frame = engine.time().frameCount;
        const bool lingered = watch.missionsEnded() > 0 && frame - watch.lastEndFrame() == kLingerFrames;
        if (missionScene) {
#if DS_HAS_AUTOPILOT
            // The run ends on the end screen: the autopilot looks at it and leaves the buttons alone.
            if (autopilot && watch.missionsEnded() > 0) autopilot->options().idle = true;
#endif
            if (lingered) {
                report.stopReason = "the mission ended";
                break;
            }
            if (watch.missionsEnded() == 0 && frame >= kMissionFrames) {
                report.stopReason = "mission time limit (600 s)";
                break;
            }
        } else {
            if (lingered && AllLevelsCompleted(*levels)) {
                report.stopReason = "every level completed";
                break;
            }
            if (lingered && watch.missionsEnded() >= play.missions) {
                report.stopReason = "mission budget of " + std::to_string(play.missions) + " reached";
                break;
            }
            // A mission in progress may take as long as a mission run does.
            const std::int64_t patience =
                watch.missionOpen() && !watch.missionEnded() ? kMissionFrames : kStallFrames;
            if (frame - watch.lastProgressFrame() >= patience) {
                report.stopReason = patience == kStallFrames ? "no scene load or mission end for 300 s"
                                                             : "mission time limit (600 s)";
                break;
            }
        }
#endif
    }
    report.frames = ran;
    report.gameTime = Time::time();
    report.interruptSignal = interruptSignal();
#if DS_HAS_WINDOW
    bool shotFailed = false;
    if (window && !play.screenshot.empty() && !report.closedByPlayer)
        shotFailed = !window->SaveScreenshotPng(play.screenshot);
#endif
#if DS_HAS_GAME
    if (recorder) {
        try {
            recorder->Close();
        } catch (const InputFileError& e) {
            Log::Error(e.what());
        }
    }
    watch.Finish();
    report.scenesVisited = watch.scenesVisited();
    report.missions = watch.missions();
    ReadSavedGame(levels, report);
    std::vector<Game::Combat::Health*> units;
    engine.FindObjectsOfType(units, true);  // the dead are usually switched off
    if (!units.empty()) {
        report.unitsWithHealth = static_cast<int>(units.size());
        for (auto* h : units) report.unitsAlive += h->isAlive() ? 1 : 0;
    }
#endif
    report.digest = ComputeDigest(engine, report);
    report.warnings = counter.warnings;
    report.errors = counter.errors;
    bool shotMissing = false;
#if DS_HAS_WINDOW
    if (!play.screenshot.empty() && inWindow) {
        report.screenshot =
            play.screenshot + (shotFailed              ? " could not be written"
                               : report.closedByPlayer ? " not taken (the window was closed first)"
                                                       : "");
    }
    shotMissing = inWindow && !play.screenshot.empty() && (report.closedByPlayer || shotFailed);
#endif
    report.exitCode = report.errors == 0 && !shotMissing ? kExitOk : kExitContentOrGameError;
    if (!play.quiet) PrintRunReport(report, stdout);
    return report;
}

}  // namespace app
