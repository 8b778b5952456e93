// Fuzzes the content the game really loads: every game type is registered and an input spans several
// files. The input is up to four files separated by a line "%%": a scene (fuzz/X.scene.json), two
// object templates (fuzz/A.template.json, fuzz/B.template.json) and a data asset (fuzz/C.asset.json).
// They may refer to each other and to the project's own content tree (parsed once, shared by every input). A
// scene that loads is activated in an engine with physics and navigation, runs a few frames, is written and
// loaded again, and is unloaded. Each input gets its own engine, so inputs do not leak state into each other.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Game/GameTypes.h"
#include "platform/content/ContentPath.h"
#include "platform/content/ContentWriter.h"
#include "platform/content/SceneManager.h"
#include "platform/content/internal/AssetDatabaseImpl.h"
#include "platform/content/internal/SceneBuilder.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/reflect/TypeRegistry.h"

namespace {

using namespace platform;

constexpr const char* kFilePaths[] = {"fuzz/X.scene.json", "fuzz/A.template.json", "fuzz/B.template.json",
                                      "fuzz/C.asset.json"};

void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz_game_content: %s\n", what);
    std::abort();
}

content::ParsedFile Parse(const std::string& path, std::string_view text) {
    content::ParsedFile f;
    f.path = path;
    auto json = std::make_shared<content::Json>();
    if (content::ParseJson(text, path, *json, f.errors)) f.json = std::move(json);
    return f;
}

// The project's files, parsed once: every input starts from the same tree without reading it again.
const std::vector<content::ParsedFile>& ProjectFiles() {
    static const std::vector<content::ParsedFile> files = [] {
        std::vector<content::ParsedFile> out;
        const std::filesystem::path root = DS_FUZZ_TREE;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            const std::string path = entry.path().lexically_relative(root).generic_string();
            if (!entry.is_regular_file() || KindOfPath(path) == ContentKind::Unknown) continue;
            std::string text, error;
            if (ReadContentFile(root, path, text, error)) out.push_back(Parse(path, text));
        }
        return out;
    }();
    return files;
}

std::vector<std::string_view> SplitFiles(std::string_view input) {
    std::vector<std::string_view> files;
    constexpr std::string_view kSeparator = "\n%%\n";
    while (files.size() + 1 < std::size(kFilePaths)) {
        const std::size_t at = input.find(kSeparator);
        if (at == std::string_view::npos) break;
        files.push_back(input.substr(0, at));
        input.remove_prefix(at + kSeparator.size());
    }
    files.push_back(input);
    return files;
}

void Run(std::string_view input) {
    ManualClock clock;
    Engine engine(&clock);
    engine.AddSystem<PhysicsSystem>();
    engine.AddSystem<NavigationSystem>();
    SceneManager& scenes = SceneManager::Install(engine, DS_FUZZ_TREE);
    AssetDatabase& db = scenes.database();
    db.SetErrorReporter(nullptr);

    const std::vector<std::string_view> files = SplitFiles(input);
    std::vector<content::ParsedFile> others = ProjectFiles();
    for (std::size_t i = 1; i < files.size(); ++i) others.push_back(Parse(kFilePaths[i], files[i]));
    db.impl().AddPrefetched(std::move(others));
    content::BuiltScene built = content::BuildScene(db.impl(), Parse(kFilePaths[0], files[0]));
    db.impl().ClearPrefetched();
    if (!built.ok()) return;

    Scene& scene = engine.CreateScene(built.name, 0);
    for (auto& root : built.roots) scene.AddRoot(std::move(root));
    engine.LoadScene(scene);
    for (int frame = 0; frame < 3; ++frame) {
        clock.Advance(1.0 / 60.0);
        engine.Step();
    }
    WrittenFile written = WriteSceneFile(scene, db, "fuzz/Y.scene.json");
    Check(written.ok(), "a loaded scene cannot be written");
    content::BuiltScene again = content::BuildScene(db.impl(), Parse("fuzz/Y.scene.json", written.text));
    Check(again.ok(), "a written scene does not load again");
    engine.UnloadScene(scene);
    engine.Step();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Game::RegisterAllTypes(TypeRegistry::Global());
    Log::Stderr().minimum(LogLevel::Off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Run(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
