// dronestrike: the game's executable.
//   dronestrike [--frames N] [--seed S] [--content DIR] [--scene I] [--prefs PATH] [--log-level L]
//               [--headless | --window] [--screenshot FILE]
//                                          plays a scene: in a window when a display is present, else
//                                          headless
//   dronestrike validate [DIR]             reports every content error
//   dronestrike schema                     writes the content JSON Schema
// Exit codes: 0 ok, 1 content or game error, 2 usage error (see Arguments.h).
//
// In a window the player is at the controls (the window's mouse and keyboard are the input) and the
// game runs on the real clock until the window is closed or --frames have run. Headless (no display,
// no GL ES 3.0 context, or --headless) it runs --frames (default 10) frames of 1/60 s. --screenshot
// needs a window; it runs --frames (default 10) frames of 1/60 s, so the picture is the same on any
// machine, writes the last one as a PNG and exits.
#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>

#include "Arguments.h"
#include "ContentRoot.h"
#include "FrameClock.h"
#include "Interrupt.h"
#include "ProjectSettings.h"
#include "platform/content/ContentTools.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/reflect/TypeRegistry.h"
#if DS_HAS_WINDOW
#include "platform/window/GameWindow.h"
#endif
#if DS_HAS_GAME
#include "EngineSystems.h"
#include "Game/Combat/Health.h"
#include "Game/GameTypes.h"
#include "VelmorAds/RegisterVelmorAdsTypes.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsPath.h"
#include "platform/prefs/PrefsStore.h"
#endif

namespace {

using app::kExitContentOrGameError;
using app::kExitOk;
using app::kExitUsage;

void RegisterAllTypes() {
#if DS_HAS_GAME
    Game::RegisterAllTypes(platform::TypeRegistry::Global());
    VelmorAds::RegisterVelmorAdsTypes(platform::TypeRegistry::Global());
#else
    platform::RegisterCoreTypes(platform::TypeRegistry::Global());
#endif
}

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

const char* SignalName(int signal) {
    return signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "a signal";
}

// What the command line asks of a play run.
struct PlayOptions {
    enum class Display { Auto, Headless, Window };
    std::uint64_t frames = 0;
    bool framesGiven = false;
    std::uint64_t seed = 1;
    std::string contentDir;
    int sceneIndex = 0;
    std::string prefsPath;
    Display display = Display::Auto;
    std::string screenshot;
};

constexpr std::uint64_t kDefaultFrames = 10;  // headless and screenshot runs without --frames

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

int RunGame(const PlayOptions& play) {
    using namespace platform;
    app::InstallInterruptHandlers();  // before loading: a Ctrl-C while the scene loads still gets its report
    const std::string& contentDir = play.contentDir;
    const int sceneIndex = play.sceneIndex;
    app::FrameClock clock;
    Engine engine(&clock);
    LogCounter counter;
    ScopedSink countLog(&counter);
    Random::InitState(play.seed);
#if DS_HAS_GAME
    app::InstallEngineSystems(engine);
    // The saved game: a store held by another running game, or one that cannot be opened, is
    // reported and the run goes on with an in-memory store (nothing of it is saved).
    const std::unique_ptr<PrefsStore> prefs = PrefsStore::OpenOrInMemory(ResolvePrefsPath(play.prefsPath));
    PlayerPrefs::Install(prefs.get());
#endif
    SceneManager& scenes = SceneManager::Install(engine, contentDir);
#if DS_HAS_WINDOW
    // Opened before the scene loads, so the scene starts with Screen at the window's size. Declared
    // after the engine: the window hands rendering and input back before the engine goes.
    bool refused = false;
    const std::unique_ptr<GameWindow> window = OpenGameWindow(engine, play, refused);
    if (refused) return kExitContentOrGameError;
#endif
    if (!app::LoadProjectSettings(scenes.database())) {
        std::fprintf(stderr, "dronestrike: the project settings in %s/settings have errors (listed above)\n",
                     contentDir.c_str());
        return kExitContentOrGameError;
    }
    if (scenes.sceneCountInBuildSettings() == 0 && !scenes.buildListErrors().empty()) {
        std::fprintf(stderr, "dronestrike: %s has no usable build list (errors listed above)\n",
                     contentDir.c_str());
        return kExitContentOrGameError;
    }
    if (sceneIndex < 0 || sceneIndex >= scenes.sceneCountInBuildSettings()) {
        std::fprintf(stderr, "dronestrike: no scene with build index %d in %s (it lists %d)\n", sceneIndex,
                     contentDir.c_str(), scenes.sceneCountInBuildSettings());
        return kExitUsage;
    }
    Scene* scene = scenes.LoadScene(sceneIndex);
    if (!scene) {
        std::fprintf(stderr, "dronestrike: scene %d of %s failed to load (errors listed above)\n", sceneIndex,
                     contentDir.c_str());
        return kExitContentOrGameError;
    }
    // Headless and screenshot runs step a fixed 1/60 s; a window plays in real time until it closes.
    const bool inWindow =
#if DS_HAS_WINDOW
        window != nullptr;
#else
        false;
#endif
    const std::uint64_t frames = play.framesGiven                      ? play.frames
                                 : inWindow && play.screenshot.empty() ? 0
                                                                       : kDefaultFrames;
    if (inWindow && play.screenshot.empty()) clock.SwitchToRealTime();
    bool closed = false;
    std::uint64_t ran = 0;
    while ((frames == 0 || ran < frames) && !Application::quitRequested() && app::interruptSignal() == 0) {
#if DS_HAS_WINDOW
        if (window && !window->PumpEvents()) {
            closed = true;
            break;
        }
#endif
        if (!clock.real()) clock.Advance(1.0 / 60.0);
        engine.Step();
#if DS_HAS_WINDOW
        if (window) window->Present();
#endif
        ++ran;
    }
    bool shotFailed = false;
#if DS_HAS_WINDOW
    if (window && !play.screenshot.empty() && !closed)
        shotFailed = !window->SaveScreenshotPng(play.screenshot);
#endif
    std::printf("dronestrike: scene '%s' (build index %d) ran %llu frames, %.2f s of game time\n",
                scene->name().c_str(), sceneIndex, static_cast<unsigned long long>(ran), Time::time());
    if (inWindow) std::printf("  played in a window%s\n", closed ? ", closed by the player" : "");
    if (const int signal = app::interruptSignal(); signal != 0)
        std::printf("  stopped by %s\n", SignalName(signal));
    if (!play.screenshot.empty() && inWindow)
        std::printf("  screenshot: %s%s\n", play.screenshot.c_str(),
                    shotFailed ? " could not be written"
                    : closed   ? " not taken (the window was closed first)"
                               : "");
#if DS_HAS_GAME
    std::vector<Game::Combat::Health*> units;
    engine.FindObjectsOfType(units, true);  // the dead are usually switched off
    int alive = 0;
    for (auto* h : units) alive += h->isAlive() ? 1 : 0;
    if (!units.empty())
        std::printf("  units with health: %zu, alive: %d, dead: %zu\n", units.size(), alive,
                    units.size() - std::size_t(alive));
#endif
    std::printf("  log: %d warnings, %d errors\n", counter.warnings, counter.errors);
    std::fflush(stdout);
    const bool shotMissing = inWindow && !play.screenshot.empty() && (closed || shotFailed);
    return counter.errors == 0 && !shotMissing ? kExitOk : kExitContentOrGameError;
}

// The content tree to use: the one given (which must exist), else the first one found.
std::optional<std::string> ResolveContent(const std::string& given) {
    std::error_code ec;
    if (!given.empty()) {
        if (std::filesystem::is_directory(given, ec)) return given;
        std::fprintf(stderr, "dronestrike: content directory '%s' %s\n", given.c_str(),
                     std::filesystem::exists(given, ec) ? "is not a directory" : "does not exist");
        return std::nullopt;
    }
    const app::ContentRootSearch search = app::FindContentRoot();
    if (!search.found.empty()) return search.found.string();
    std::fprintf(stderr, "dronestrike: %s\n", search.NotFoundMessage().c_str());
    return std::nullopt;
}

// A whole number option, refused with its valid range.
bool ParseNumber(const char* option, const std::string& text, const char* what, std::uint64_t& out) {
    if (const auto value = app::ParseUnsigned64(text)) {
        out = *value;
        return true;
    }
    std::fprintf(stderr, "dronestrike: %s: '%s' is not %s (a whole number from 0 to 18446744073709551615)\n",
                 option, text.c_str(), what);
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{
        "Drone Strike: a single-player drone combat game.\n"
        "Exit codes: 0 ok, 1 content or game error, 2 usage error.\n"
        "Without --content the content tree is ./content, else <exe>/content,\n"
        "<exe>/../share/dronestrike/content or <exe>/../../../content (the build tree)."};
    std::string framesText;
    std::string seedText = "1";
    std::string logLevel = "info";
    PlayOptions play;
    app.add_option("--frames", framesText,
                   "Frames to run, 0 to 2^64-1; 0 = until the game quits or the window is closed "
                   "(default: 10 headless and with --screenshot, 0 in a window)")
        ->type_name("N");
    app.add_option("--seed", seedText, "Seed of the global random source, 0 to 2^64-1")
        ->type_name("S")
        ->capture_default_str();
    app.add_option("--content", play.contentDir, "The content tree (default: see above)")->type_name("DIR");
    app.add_option("--scene", play.sceneIndex, "Build index of the scene to play")->capture_default_str();
    app.add_option("--prefs", play.prefsPath,
                   "The saved game (default: $XDG_DATA_HOME/dronestrike/prefs.db, else "
                   "~/.local/share/dronestrike/prefs.db)")
        ->type_name("PATH");
    app.add_option("--log-level", logLevel, "info, warning or error")
        ->check(CLI::IsMember({"info", "warning", "error"}))
        ->capture_default_str();
    bool headless = false;
    bool windowed = false;
    CLI::Option* headlessFlag = app.add_flag(
        "--headless", headless, "Play without a window, on a fixed 1/60 s step, even with a display");
    CLI::Option* windowFlag =
        app.add_flag("--window", windowed,
                     "Play in a window; exit 1 if none can be made (default: a window when possible)");
    CLI::Option* screenshotOption =
        app.add_option(
               "--screenshot", play.screenshot,
               "Play --frames frames of 1/60 s in a window, write the last one as a PNG to FILE, exit")
            ->type_name("FILE");
    headlessFlag->excludes(windowFlag);
    screenshotOption->excludes(headlessFlag);

    std::string validateDir;
    CLI::App* validate = app.add_subcommand("validate", "Load every content file and print every error");
    validate->add_option("dir", validateDir, "The content tree (default: found as for playing)");
    CLI::App* schema = app.add_subcommand("schema", "Write the JSON Schema of every registered type");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);  // prints the message and the hint to --help
        return kExitUsage;
    }

    play.framesGiven = !framesText.empty();
    if ((play.framesGiven && !ParseNumber("--frames", framesText, "a frame count", play.frames)) ||
        !ParseNumber("--seed", seedText, "a seed", play.seed))
        return kExitUsage;
    if (!play.screenshot.empty() && play.framesGiven && play.frames == 0) {
        std::fprintf(stderr, "dronestrike: --screenshot needs --frames of at least 1\n");
        return kExitUsage;
    }
    play.display = headless   ? PlayOptions::Display::Headless
                   : windowed ? PlayOptions::Display::Window
                              : PlayOptions::Display::Auto;

    using namespace platform;
    Log::Stderr().minimum(logLevel == "error"     ? LogLevel::Error
                          : logLevel == "warning" ? LogLevel::Warning
                                                  : LogLevel::Info);
    RegisterAllTypes();
    if (*schema) {
        WriteSchema(std::cout);
        return kExitOk;
    }
    const std::optional<std::string> content = ResolveContent(*validate ? validateDir : play.contentDir);
    if (!content) return kExitContentOrGameError;
    if (*validate) return RunValidate(*content, std::cout) == 0 ? kExitOk : kExitContentOrGameError;
    play.contentDir = *content;
    return RunGame(play);
}
