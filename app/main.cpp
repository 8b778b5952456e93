// dronestrike: the game's executable.
//   dronestrike [--frames N] [--seed S] [--content DIR] [--log-level L]   runs the game headless
//   dronestrike validate [DIR]                                            reports every content error
//   dronestrike schema                                                    writes the content JSON Schema
#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>

#include "platform/content/ContentTools.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/reflect/TypeRegistry.h"
#if DS_HAS_GAME
#include "Game/GameTypes.h"
#endif

namespace {

void RegisterAllTypes() {
#if DS_HAS_GAME
    Game::RegisterAllTypes(platform::TypeRegistry::Global());
#else
    platform::RegisterCoreTypes(platform::TypeRegistry::Global());
#endif
}

int RunGame(std::int64_t frames, std::uint64_t seed) {
    using namespace platform;
    ManualClock clock;
    Engine engine(&clock);
    Random::InitState(seed);
    std::int64_t ran = 0;
    while ((frames == 0 || ran < frames) && !Application::quitRequested()) {
        clock.Advance(1.0 / 60.0);
        engine.Step();
        ++ran;
    }
    std::printf("dronestrike: stepped the engine for %lld frames (%.2f s of game time)\n",
                static_cast<long long>(ran), Time::time());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Drone Strike: a single-player drone combat game"};
    std::int64_t frames = 10;
    std::uint64_t seed = 1;
    std::string logLevel = "info";
    std::string contentDir = "content";
    app.add_option("--frames", frames, "Frames to run (0 = until the game quits)");
    app.add_option("--seed", seed, "Seed of the global random source");
    app.add_option("--content", contentDir, "The content tree");
    app.add_option("--log-level", logLevel, "info, warning or error")
        ->check(CLI::IsMember({"info", "warning", "error"}));

    std::string validateDir = "content";
    CLI::App* validate = app.add_subcommand("validate", "Load every content file and print every error");
    validate->add_option("dir", validateDir, "The content tree (default: content)");
    CLI::App* schema = app.add_subcommand("schema", "Write the JSON Schema of every registered type");
    CLI11_PARSE(app, argc, argv);

    using namespace platform;
    Log::Stderr().minimum(logLevel == "error"     ? LogLevel::Error
                          : logLevel == "warning" ? LogLevel::Warning
                                                  : LogLevel::Info);
    RegisterAllTypes();
    if (*validate) return RunValidate(validateDir, std::cout);
    if (*schema) {
        WriteSchema(std::cout);
        return 0;
    }
    return RunGame(frames, seed);
}
