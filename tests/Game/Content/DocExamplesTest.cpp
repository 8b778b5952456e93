// Every JSON example of docs/content-format.md loads with the game's types, so the page stays true.
// The files of the complete example (each headed by its `content/...` path) form one tree; every other
// example is placed in it as what it shows: a file, a scene object, a component or a data asset.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "Game/GameTypes.h"
#include "platform/content/ContentTools.h"
#include "platform/reflect/TypeRegistry.h"

namespace {

namespace fs = std::filesystem;

// DS_SOURCE_DIR wins; without it the test has to be started from the source directory.
fs::path SourceDir() {
    const char* dir = std::getenv("DS_SOURCE_DIR");
    return dir ? fs::path(dir) : fs::current_path();
}

// One fenced block, with what is needed to place it in a tree and to name it in a failure.
struct Example {
    std::string heading;  // the last non-empty line before the block
    std::string text;
    // Line of the opening fence, counted from 1; it also makes the example's file name unique.
    int line = 0;
};

// Scans line by line with one flag, `inside`. Only a line that is exactly the json fence opens a
// block, so fences of other languages count as ordinary text. A block that is never closed is
// dropped, and a missing file gives an empty list.
std::vector<Example> JsonExamples(const fs::path& markdown) {
    std::ifstream in(markdown);
    std::vector<Example> out;
    std::string line, last;
    int number = 0;
    bool inside = false;
    Example current;
    while (std::getline(in, line)) {
        ++number;
        if (!inside && line == "```json") {
            inside = true;
            // The heading is copied now, since `last` moves on with the text after the block.
            current = Example{last, {}, number};
        } else if (inside && line == "```") {
            inside = false;
            out.push_back(current);
        } else if (inside) {
            // getline strips the newline; putting it back keeps a // comment from swallowing the
            // line after it.
            current.text += line + '\n';
        } else if (!line.empty()) {
            last = line;
        }
    }
    return out;
}

class TempTree {
public:
    TempTree() {
        std::string pattern = (fs::temp_directory_path() / "ds-doc-examples-XXXXXX").string();
        // A constructor cannot use gtest's fatal assertions, hence the abort.
        if (!mkdtemp(pattern.data())) std::abort();
        root_ = pattern;
    }
    ~TempTree() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    void Write(const std::string& path, const std::string& text) const {
        fs::create_directories((root_ / path).parent_path());
        std::ofstream(root_ / path) << text;
    }
    const fs::path& root() const { return root_; }

private:
    fs::path root_;
};

// Returns the report and hands the exit status back through `status`, so a failed check can print
// both.
std::string Validate(const fs::path& root, int& status) {
    std::ostringstream out;
    status = platform::RunValidate(root.string(), out);
    return out.str();
}

TEST(DocExamplesTest, EveryJsonExampleOfTheContentFormatLoads) {
    auto& registry = platform::TypeRegistry::Global();
    Game::RegisterAllTypes(registry);
    const std::vector<Example> examples = JsonExamples(SourceDir() / "docs/content-format.md");
    // Guards against an empty pass: if the page is not found, there are no examples and the loops
    // below would check nothing.
    ASSERT_GE(examples.size(), 10u);

    TempTree tree;
    // regex_match needs the whole heading to fit, so a sentence that merely mentions a content
    // path does not count. The captured part is the path below content/.
    const std::regex fileHeading(R"(^`content/([^`]+)`$)");
    // Pointers into `examples`, which is const and therefore never reallocates under them.
    std::vector<const Example*> standalone;
    for (const Example& e : examples) {
        std::smatch m;
        if (std::regex_match(e.heading, m, fileHeading))
            tree.Write(m[1], e.text);
        else
            standalone.push_back(&e);
    }
    int status = 0;
    std::string report = Validate(tree.root(), status);
    // Stops here on failure, because every later run validates this same tree and would repeat its
    // errors.
    ASSERT_EQ(status, 0) << "the complete example:\n" << report;

    for (const Example* e : standalone) {
        SCOPED_TRACE("docs/content-format.md:" + std::to_string(e->line));
        nlohmann::json doc;
        // Parsed only to see which keys it has; the file written below gets the original text,
        // comments included.
        ASSERT_NO_THROW(doc = nlohmann::json::parse(e->text, nullptr, true, /*ignore_comments=*/true))
            << e->text;
        ASSERT_TRUE(doc.is_object()) << e->text;
        const std::string name = "doc/Example" + std::to_string(e->line);
        if (doc.contains("scenes")) {
            // A build list, checked on its own with the scenes it names.
            TempTree build;
            // A tree of its own, so this list cannot replace a build.json of the complete example.
            build.Write("build.json", e->text);
            for (const auto& scene : doc["scenes"])
                build.Write(scene.get<std::string>(), R"({"objects": []})");
            report = Validate(build.root(), status);
            EXPECT_EQ(status, 0) << report;
            continue;
        }
        std::string path, text = e->text;
        // The order of the tests matters: the keys of whole files are looked for first, and what
        // matches nothing is taken as a bare scene object.
        if (doc.contains("root")) {
            path = name + ".template.json";
        } else if (doc.contains("objects")) {
            // An asset and a component can both have just `type` and `fields`, so the registry
            // decides: a type of kind DataAsset becomes an asset file, any other is wrapped as a
            // component below.
            path = name + ".scene.json";
        } else if (doc.contains("type") && doc.contains("fields") && !doc.contains("id") &&
                   registry.Find(doc["type"].get<std::string>()) &&
                   registry.Find(doc["type"].get<std::string>())->kind == platform::TypeKind::DataAsset) {
            path = name + ".asset.json";
        } else if (doc.contains("type")) {
            path = name + ".scene.json";
            // The text ends in a newline, so a // comment on its last line cannot hide the closing
            // brackets.
            text = R"({"objects": [{"components": [)" + text + "]}]}";
        } else {
            path = name + ".scene.json";
            text = R"({"objects": [)" + text + "]}";
        }
        tree.Write(path, text);
        report = Validate(tree.root(), status);
        EXPECT_EQ(status, 0) << path << ":\n" << text << "\n" << report;
        // Removed again so that one bad example does not fail all those after it.
        fs::remove(tree.root() / path);
    }
}

}  // namespace
