// dronestrike: the game's executable. Without a subcommand it steps the engine headless for a number
// of frames and reports what ran.
#include <CLI/CLI.hpp>

#include <cstdio>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/reflect/TypeRegistry.h"

int main(int argc, char** argv) {
    CLI::App app{"Drone Strike: a single-player drone combat game"};
    std::int64_t frames = 10;
    std::uint64_t seed = 1;
    std::string logLevel = "info";
    app.add_option("--frames", frames, "Frames to run (0 = until the game quits)");
    app.add_option("--seed", seed, "Seed of the global random source");
    app.add_option("--log-level", logLevel, "info, warning or error")->check(CLI::IsMember({"info", "warning", "error"}));
    CLI11_PARSE(app, argc, argv);

    using namespace platform;
    Log::Stderr().minimum(logLevel == "error" ? LogLevel::Error : logLevel == "warning" ? LogLevel::Warning : LogLevel::Info);
    RegisterCoreTypes(TypeRegistry::Global());

    ManualClock clock;
    Engine engine(&clock);
    Random::InitState(seed);
    std::int64_t ran = 0;
    while ((frames == 0 || ran < frames) && !Application::quitRequested()) {
        clock.Advance(1.0 / 60.0);
        engine.Step();
        ++ran;
    }
    std::printf("dronestrike: stepped an empty engine for %lld frames (%.2f s of game time)\n",
                static_cast<long long>(ran), Time::time());
    return 0;
}
