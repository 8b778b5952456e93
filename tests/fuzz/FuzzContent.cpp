// Fuzzes the content loader. The first byte picks the kind of file (scene, object template, data
// asset), the rest is its text. The file may refer to the good fixture tree and two more files. Besides not
// crashing, a file that loads must survive a write -> load round trip, and a loaded scene must
// activate, copy and unload cleanly.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ContentTestTypes.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentWriter.h"
#include "platform/content/Instantiate.h"
#include "platform/content/internal/AssetDatabaseImpl.h"
#include "platform/content/internal/SceneBuilder.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {

using namespace platform;

// Keeps one engine and one temporary copy of the fixture tree for the whole process, and gives
// each input an AssetDatabase of its own over that copy. The entry point picks one of three
// functions by the first byte, and that function parses the text in memory, loads it, writes it
// out and loads the result under a second path. Input text never reaches the disk: it goes
// straight to the scene builder or in through the database's prefetched files. Input that does not
// load is a normal outcome, while a failed Check aborts so that the fuzzer records a crash.
struct World {
    ManualClock clock;
    Engine engine{&clock};
    std::filesystem::path root;

    World() {
        contenttest::RegisterContentTestTypes();
        Log::Stderr().minimum(LogLevel::Off);
        // mkdtemp overwrites the X characters in place, so this has to be a writable array and not
        // a pointer to a literal.
        char dir[] = "/tmp/ds-fuzz-content-XXXXXX";
        if (!mkdtemp(dir)) std::abort();
        root = dir;
        std::filesystem::copy(DS_FUZZ_TREE, root, std::filesystem::copy_options::recursive);
        // This asset points at template T, and T's probe points back at the asset, so an input
        // that names either one pulls in a reference cycle.
        Write("assets/A.asset.json", R"({"type": "Test.Counter", "fields": {"value": 1,
            "prefab": {"template": "templates/T.template.json"}}})");
        // Ids 3 and 4 are used by the root's probe before the child that defines them appears, so
        // loading must resolve references forward in the file.
        Write("templates/T.template.json", R"({"root": {"id": 1, "name": "T", "components": [
            {"id": 2, "type": "Test.Probe", "fields": {"muzzle": {"ref": 3}, "counter": {"asset": "assets/A.asset.json"},
             "onFired": [{"target": {"ref": 4}, "method": "Fire"}]}}],
            "children": [{"id": 3, "name": "C", "components": [{"id": 4, "type": "Test.Probe"}]}]}})");
    }
    ~World() {
        // The error_code overload reports failure without throwing, which matters inside a
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    void Write(const std::string& path, const char* text) const {
        std::filesystem::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    }
};

World& TheWorld() {
    static World world;
    return world;
}

// The path only labels the file and its errors; nothing is opened. When the text is not valid
// JSON, json stays null and errors holds the reasons.
content::ParsedFile Parse(const std::string& path, std::string_view text) {
    content::ParsedFile f;
    f.path = path;
    auto json = std::make_shared<content::Json>();
    if (content::ParseJson(text, path, *json, f.errors)) f.json = std::move(json);
    return f;
}

void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz_content: %s\n", what);
    std::abort();
}

void FuzzScene(AssetDatabase& db, std::string_view text) {
    Engine& engine = TheWorld().engine;
    content::BuiltScene built = content::BuildScene(db.impl(), Parse("fuzz/X.scene.json", text));
    if (!built.ok()) return;
    Scene& scene = engine.CreateScene(built.name, 0);
    // Each root is moved into the scene, so built.roots must not be used after this loop.
    for (auto& root : built.roots) scene.AddRoot(std::move(root));
    engine.LoadScene(scene);

    WrittenFile written = WriteSceneFile(scene, db, "fuzz/Y.scene.json");
    Check(written.ok(), "a loaded scene cannot be written");
    content::BuiltScene again = content::BuildScene(db.impl(), Parse("fuzz/Y.scene.json", written.text));
    Check(again.ok(), "a written scene does not load again");

    // An empty scene is valid input, so the count is tested before root 0 is touched.
    if (scene.rootCount() > 0) Instantiate(scene.rootAt(0), &scene.rootAt(0).transform());
    engine.Step();
    engine.UnloadScene(scene);
}

void FuzzTemplate(AssetDatabase& db, std::string_view text) {
    // Prefetching lets the database find text under a path that does not exist in the tree. The
    // entry is cleared straight after the load, before any early return.
    db.impl().AddPrefetched({Parse("fuzz/X.template.json", text)});
    GameObject* root = db.LoadTemplate("fuzz/X.template.json");
    db.impl().ClearPrefetched();
    if (!root) return;
    WrittenFile written = WriteTemplateFile(*root, db, "fuzz/Y.template.json");
    Check(written.ok(), "a loaded template cannot be written");
    // The second path keeps this load from being answered by the template already loaded as X.
    db.impl().AddPrefetched({Parse("fuzz/Y.template.json", written.text)});
    Check(db.LoadTemplate("fuzz/Y.template.json") != nullptr, "a written template does not load again");
    db.impl().ClearPrefetched();
    // The copy is only queued for destruction here; the Step at the end of LLVMFuzzerTestOneInput
    // removes it while db is still alive.
    Destroy(Instantiate(*root));
}

void FuzzAsset(AssetDatabase& db, std::string_view text) {
    db.impl().AddPrefetched({Parse("fuzz/X.asset.json", text)});
    DataAsset* asset = db.LoadAsset("fuzz/X.asset.json");
    db.impl().ClearPrefetched();
    if (!asset) return;
    WrittenFile written = WriteAssetFile(*asset, db, "fuzz/Y.asset.json");
    Check(written.ok(), "a loaded asset cannot be written");
    db.impl().AddPrefetched({Parse("fuzz/Y.asset.json", written.text)});
    Check(db.LoadAsset("fuzz/Y.asset.json") != nullptr, "a written asset does not load again");
    db.impl().ClearPrefetched();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Without a first byte there is no kind, and size - 1 would wrap round to a huge length.
    if (size == 0) return 0;
    World& world = TheWorld();
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    {
        AssetDatabase db(world.root);
        db.SetErrorReporter(nullptr);
        // Any byte selects a kind: '0' is 48 and gives 0, a scene; '1' is 49 and gives 1, a
        // template; '2' is 50 and gives 2, an asset.
        switch (data[0] % 3) {
            case 0:
                FuzzScene(db, text);
                break;
            case 1:
                FuzzTemplate(db, text);
                break;
            default:
                FuzzAsset(db, text);
                break;
        }
        world.engine.Step();  // runs the destroy queue
    }
    return 0;
}
