// dronestrike: the game's executable.
//   dronestrike [--frames N] [--seed S] [--content DIR] [--scene I] [--log-level L]
//                                                                         plays a scene headless
//   dronestrike validate [DIR]                                            reports every content error
//   dronestrike schema                                                    writes the content JSON Schema
#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>

#include "platform/content/ContentTools.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/reflect/TypeRegistry.h"
#if DS_HAS_GAME
#include "Game/Combat/Health.h"
#include "Game/GameTypes.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/PhysicsSystem.h"
#endif

namespace {

void RegisterAllTypes() {
#if DS_HAS_GAME
    Game::RegisterAllTypes(platform::TypeRegistry::Global());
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

int RunGame(std::int64_t frames, std::uint64_t seed, const std::string& contentDir, int sceneIndex) {
    using namespace platform;
    ManualClock clock;
    Engine engine(&clock);
    LogCounter counter;
    Log::AddSink(&counter);
    Random::InitState(seed);
#if DS_HAS_GAME
    engine.AddSystem<PhysicsSystem>();
    engine.AddSystem<NavigationSystem>();
#endif
    SceneManager& scenes = SceneManager::Install(engine, contentDir);
    if (sceneIndex < 0 || sceneIndex >= scenes.sceneCountInBuildSettings()) {
        std::fprintf(stderr, "dronestrike: no scene with build index %d in %s (it lists %d)\n", sceneIndex,
                     contentDir.c_str(), scenes.sceneCountInBuildSettings());
        Log::RemoveSink(&counter);
        return 2;
    }
    Scene* scene = scenes.LoadScene(sceneIndex);
    if (!scene) {
        Log::RemoveSink(&counter);
        return 1;
    }
    std::int64_t ran = 0;
    while ((frames == 0 || ran < frames) && !Application::quitRequested()) {
        clock.Advance(1.0 / 60.0);
        engine.Step();
        ++ran;
    }
    std::printf("dronestrike: scene '%s' (build index %d) ran %lld frames, %.2f s of game time\n",
                scene->name().c_str(), sceneIndex, static_cast<long long>(ran), Time::time());
#if DS_HAS_GAME
    std::vector<Game::Combat::Health*> units;
    engine.FindObjectsOfType(units, true);  // the dead are usually switched off
    int alive = 0;
    for (auto* h : units) alive += h->isAlive() ? 1 : 0;
    if (!units.empty())
        std::printf("  units with health: %zu, alive: %d, dead: %zu\n", units.size(), alive, units.size() - std::size_t(alive));
#endif
    std::printf("  log: %d warnings, %d errors\n", counter.warnings, counter.errors);
    Log::RemoveSink(&counter);
    return counter.errors == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Drone Strike: a single-player drone combat game"};
    std::int64_t frames = 10;
    std::uint64_t seed = 1;
    std::string logLevel = "info";
    std::string contentDir = "content";
    int sceneIndex = 0;
    app.add_option("--frames", frames, "Frames to run (0 = until the game quits)");
    app.add_option("--seed", seed, "Seed of the global random source");
    app.add_option("--content", contentDir, "The content tree");
    app.add_option("--scene", sceneIndex, "Build index of the scene to play");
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
    return RunGame(frames, seed, contentDir, sceneIndex);
}
