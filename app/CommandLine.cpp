/*
 * Turns the program's arguments into one action and its exit code. Main declares the options and
 * subcommands, lets CLI11 parse them, checks number ranges and combinations itself, then hands
 * over to RunSimulate, WriteSchema, RunValidate, RunBake or RunGame. Numbers go through
 * ParseNumber and directories through ResolveContent, and both print their own message to stderr
 * when they refuse. simulate branches off before the types are registered, and schema before a
 * content tree is looked for. Option checks come ahead of the content lookup, so a bad option
 * gives exit code 2 even when the content is missing too.
 */
#include "CommandLine.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "Arguments.h"
#include "ContentRoot.h"
#include "GameRun.h"
#include "RegisterTypes.h"
#include "platform/content/ContentTools.h"
#include "platform/core/Log.h"
#if DS_HAS_GAME
#include "Bake.h"
#include "Simulate.h"
#endif

namespace app {

namespace {

// The content tree to use: the one given (which must exist), else the first one found.
std::optional<std::string> ResolveContent(const std::string& given) {
    std::error_code ec;
    // A directory that was named but can't be used ends the lookup here: falling back to the
    // search would quietly run on other content than the one asked for. The error_code overloads
    // keep an unreadable path from throwing.
    if (!given.empty()) {
        if (std::filesystem::is_directory(given, ec)) return given;
        std::fprintf(stderr, "dronestrike: content directory '%s' %s\n", given.c_str(),
                     std::filesystem::exists(given, ec) ? "is not a directory" : "does not exist");
        return std::nullopt;
    }
    const ContentRootSearch search = FindContentRoot();
    if (!search.found.empty()) return search.found.string();
    std::fprintf(stderr, "dronestrike: %s\n", search.NotFoundMessage().c_str());
    return std::nullopt;
}

// A whole number option, refused with its valid range.
bool ParseNumber(const char* option, const std::string& text, const char* what, std::uint64_t& out) {
    // On failure `out` keeps its old value, and the caller has to stop. `what` completes the
    // message: --runs x prints "--runs: 'x' is not a run count (...)".
    if (const auto value = ParseUnsigned64(text)) {
        out = *value;
        return true;
    }
    std::fprintf(stderr, "dronestrike: %s: '%s' is not %s (a whole number from 0 to 18446744073709551615)\n",
                 option, text.c_str(), what);
    return false;
}

// Compares resolved paths rather than text, so for an existing file "a.rec" and "./a.rec" are the
// same. The weakly canonical form also accepts a path whose last part does not exist yet, as is
// usual for a new recording.
bool SameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    return std::filesystem::weakly_canonical(a, ec) == std::filesystem::weakly_canonical(b, ec);
}

constexpr const char* kFooter =
    "Usage of the subcommands:\n"
    "  simulate [--level N|all] [--runs K] [--seed S] [--jobs J] [--content DIR]\n"
    "      plays each level K times with the autopilot (seeds S, S+1, ...), one worker process per\n"
    "      run, J at a time (default: one per core), and prints a table per level\n"
    "  validate [DIR]   loads every scene, template and asset and prints every content error\n"
    "  schema           writes the JSON Schema of every registered type\n"
    "  bake [DIR]       bakes every level's navigation mesh into DIR/baked/navigation, so a\n"
    "                   mission's first load need not build it\n"
    "Without a subcommand the game plays from boot (scene 0): in a window when a display is\n"
    "present, the player at the controls; else headless, the autopilot driving menus and missions,\n"
    "until every level is completed, --missions have ended or --frames have run. It prints the\n"
    "scenes visited, each mission's level, result, time and kills, the balances, the saved\n"
    "progress and a digest of the final state (a replay of a recording prints the same digest).";

}  // namespace

int Main(int argc, char** argv) {
    CLI::App app{
        "Drone Strike: a single-player drone combat game.\n"
        "Exit codes: 0 ok, 1 content or game error, 2 usage error.\n"
        "Without --content the content tree is ./content, else <exe>/content,\n"
        "<exe>/../share/dronestrike/content or <exe>/../../../content (the build tree)."};
    app.footer(kFooter);
    // Whole numbers are read as text first, so that ParseNumber can refuse them with the valid
    // range and an empty text can mean "not given". CLI11 keeps references to these variables and
    // writes to them in app.parse, so they must live until then.
    std::string framesText;
    std::string seedText = "1";
    // Defaults have to be assigned before the option is added: capture_default_str copies the
    // value for --help at the moment it is called.
    std::string missionsText = std::to_string(kDefaultMissionBudget);
    std::string logLevel = "info";
    PlayOptions play;
    app.add_option("--frames", framesText,
                   "Frames to run, 0 to 2^64-1; 0 = until the game ends or the window is closed "
                   "(default: the game decides headless, 10 for a scene without a mission and with "
                   "--screenshot, 0 in a window)")
        ->type_name("N");
    app.add_option("--seed", seedText, "Seed of the global random source and the autopilot, 0 to 2^64-1")
        ->type_name("S")
        ->capture_default_str();
    app.add_option("--content", play.contentDir, "The content tree (default: see above)")->type_name("DIR");
    app.add_option("--scene", play.sceneIndex, "Build index of the scene to play (3: a mission on its own)")
        ->capture_default_str();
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
    // Exclusions are enforced during parsing, in whichever order the flags are typed, so headless
    // and windowed can't both be true afterwards.
    headlessFlag->excludes(windowFlag);
    screenshotOption->excludes(headlessFlag);
    bool autopilot = false;
    bool idle = false;
    CLI::Option* autopilotFlag = app.add_flag(
        "--autopilot", autopilot, "The autopilot plays, also in a window (default when headless)");
    CLI::Option* idleFlag = app.add_flag("--idle", idle, "No input at all");
    CLI::Option* replayOption =
        app.add_option("--replay", play.replayFile,
                       "Play the input recorded in FILE, on a copy of the saved game it started from "
                       "(FILE.prefs.db) unless --prefs is given")
            ->type_name("FILE");
    app.add_option("--record", play.recordFile,
                   "Record every frame's input to FILE and the saved game at the start to FILE.prefs.db")
        ->type_name("FILE");
    app.add_option("--missions", missionsText,
                   "Headless demo: stop after this many missions have ended, 1 or more")
        ->type_name("N")
        ->capture_default_str();
    // At most one of autopilot, idle and replay gets through the parse. Recording is left out on
    // purpose of these rules: it can be combined with any of them.
    autopilotFlag->excludes(idleFlag);
    replayOption->excludes(autopilotFlag);
    replayOption->excludes(idleFlag);

    std::string validateDir;
    CLI::App* validate = app.add_subcommand("validate", "Load every content file and print every error");
    validate->add_option("dir", validateDir, "The content tree (default: found as for playing)");
    CLI::App* schema = app.add_subcommand("schema", "Write the JSON Schema of every registered type");
    CLI::App* simulate = app.add_subcommand("simulate", "Play each level many times with the autopilot");
    std::string bakeDir;
    CLI::App* bake = app.add_subcommand("bake", "Bake every level's navigation mesh into the content");
    bake->add_option("dir", bakeDir, "The content tree (default: found as for playing)");
    // A subcommand inherits the footer its parent had when it was added. Clearing it keeps the
    // long usage text of the main help out of each subcommand's own help.
    bake->footer("");
    validate->footer("");
    schema->footer("");
    simulate->footer(
        "Each run is a fresh engine in a worker process, starting the level's mission directly on an\n"
        "empty in-memory saved game. A level past the list, --runs 0 or --jobs 0 is a usage error (2).");
    // simulate has its own variables for seed and content: the main --seed and --content, typed
    // before the subcommand, have no effect on it.
    std::string simLevel = "all";
    std::string simRuns = "8";
    std::string simSeed = "1";
    std::string simJobs;
    std::string simContent;
    simulate->add_option("--level", simLevel, "The level to play, from 1, or all")
        ->type_name("N|all")
        ->capture_default_str();
    simulate->add_option("--runs", simRuns, "Runs per level, 1 or more")
        ->type_name("K")
        ->capture_default_str();
    simulate->add_option("--seed", simSeed, "Seed of the first run; run i plays on S+i")
        ->type_name("S")
        ->capture_default_str();
    simulate->add_option("--jobs", simJobs, "Runs at a time, 1 or more (default: one per core)")
        ->type_name("J");
    simulate->add_option("--content", simContent, "The content tree (default: found as for playing)")
        ->type_name("DIR");
    // The help exceptions derive from ParseError, so they must be caught first; otherwise asking
    // for --help would return the usage error code. For real parse errors CLI11's own exit code is
    // dropped in favour of kExitUsage.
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

    using namespace platform;
    // The IsMember check has limited the text to three words, so the last branch can only be
    // "info".
    Log::Stderr().minimum(logLevel == "error"     ? LogLevel::Error
                          : logLevel == "warning" ? LogLevel::Warning
                                                  : LogLevel::Info);
    if (*simulate) {
#if DS_HAS_GAME
        SimulateOptions sim;
        sim.level = simLevel;
        // Without --jobs the worker count keeps the default of SimulateOptions. The test stops at
        // the first bad number, so only one message is printed.
        if (!ParseNumber("--runs", simRuns, "a run count", sim.runs) ||
            !ParseNumber("--seed", simSeed, "a seed", sim.seed) ||
            (!simJobs.empty() && !ParseNumber("--jobs", simJobs, "a worker count", sim.jobs)))
            return kExitUsage;
        if (!simJobs.empty() && sim.jobs == 0) {
            std::fprintf(stderr, "dronestrike simulate: --jobs must be from 1 to 4096\n");
            return kExitUsage;
        }
        // The last run plays on seed + runs - 1, which must fit in 64 bits: with 8 runs the
        // highest seed allowed is UINT64_MAX - 7. The bound is computed by subtraction because
        // adding to the seed could wrap. With 0 runs the bound itself wraps to 0, hence the extra
        // test on runs.
        if (sim.seed > UINT64_MAX - sim.runs + 1 && sim.runs > 0) {
            std::fprintf(stderr, "dronestrike simulate: --seed %s with --runs %s runs past the last seed\n",
                         simSeed.c_str(), simRuns.c_str());
            return kExitUsage;
        }
        const std::optional<std::string> content = ResolveContent(simContent);
        if (!content) return kExitContentOrGameError;
        sim.contentDir = *content;
        return RunSimulate(sim);
#else
        // A build without the game still parses this subcommand and its options; running it ends
        // with exit code 1.
        std::fprintf(stderr, "dronestrike simulate: this build has no game\n");
        return kExitContentOrGameError;
#endif
    }

    // Tells a missing --frames from --frames 0: RunGame picks a default for the first and runs
    // without a frame limit for the second.
    play.framesGiven = !framesText.empty();
    std::uint64_t missions = 0;
    if ((play.framesGiven && !ParseNumber("--frames", framesText, "a frame count", play.frames)) ||
        !ParseNumber("--seed", seedText, "a seed", play.seed) ||
        !ParseNumber("--missions", missionsText, "a mission count", missions))
        return kExitUsage;
    // The upper limit also protects the cast below: 4294967297 would otherwise become 1 in a
    // 32-bit int.
    if (missions == 0 || missions > 1000000) {
        std::fprintf(stderr, "dronestrike: --missions must be from 1 to 1000000\n");
        return kExitUsage;
    }
    play.missions = static_cast<int>(missions);
    // 0 frames means no limit, so there would be no last frame to photograph. Without --frames a
    // screenshot run gets RunGame's default count.
    if (!play.screenshot.empty() && play.framesGiven && play.frames == 0) {
        std::fprintf(stderr, "dronestrike: --screenshot needs --frames of at least 1\n");
        return kExitUsage;
    }
    // The recorder would write into the very file the input is being played from.
    if (!play.recordFile.empty() && !play.replayFile.empty() && SameFile(play.recordFile, play.replayFile)) {
        std::fprintf(stderr, "dronestrike: --record and --replay name the same file\n");
        return kExitUsage;
    }
    // Auto lets RunGame fall back to headless when no window can be made, except with
    // --screenshot, where that is an error.
    play.display = headless   ? PlayOptions::Display::Headless
                   : windowed ? PlayOptions::Display::Window
                              : PlayOptions::Display::Auto;
    // Default leaves the choice to RunGame: the player in a window, else the autopilot if the
    // build has one. A replay also arrives as Default, since RunGame looks at the replay file
    // first.
    play.input = autopilot ? PlayOptions::Input::Autopilot
                 : idle    ? PlayOptions::Input::Idle
                           : PlayOptions::Input::Default;

    // Has to come before the schema is written, which covers the registered types, and before
    // validate loads any content.
    RegisterAllTypes();
    if (*schema) {
        WriteSchema(std::cout);
        return kExitOk;
    }
    // validate and bake use only their own DIR argument here, not the main --content.
    const std::optional<std::string> content = ResolveContent(*validate ? validateDir
                                                              : *bake   ? bakeDir
                                                                        : play.contentDir);
    if (!content) return kExitContentOrGameError;
    // Any nonzero result becomes 1. Returned directly, a value such as 256 would reach the shell
    // as 0, because only the low 8 bits of an exit status survive.
    if (*validate) return RunValidate(*content, std::cout) == 0 ? kExitOk : kExitContentOrGameError;
    if (*bake) {
#if DS_HAS_GAME
        return RunBake(*content);
#else
        std::fprintf(stderr, "dronestrike bake: this build has no game\n");
        return kExitContentOrGameError;
#endif
    }
    play.contentDir = *content;
    return RunGame(play).exitCode;
}

}  // namespace app
