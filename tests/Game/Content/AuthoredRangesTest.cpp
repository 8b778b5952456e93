// Sizes content may not ask for: a pool of two billion instances, a searcher buffer as large, navigation
// settings that overflow the mesh builder or take minutes to build. validate refuses each with file and
// JSON path, and the schema shows the range.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Game/GameTypes.h"
#include "platform/content/ContentTools.h"
#include "platform/reflect/TypeRegistry.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Owns one temporary content directory for the length of a scope, so a case leaves nothing behind
// for the next one.
struct Tree {
    fs::path root;
    Tree() {
        std::string pattern = (fs::temp_directory_path() / "ds-ranges-XXXXXX").string();
        // mkdtemp replaces the X's inside the buffer it is given, so the pattern must be a
        // writable string; root is read from it afterwards.
        if (!mkdtemp(pattern.data())) std::abort();
        root = pattern;
        Write("build.json", R"({"scenes": []})");
    }
    ~Tree() {
        std::error_code ec;
        // The error_code overload keeps a failed deletion from throwing out of the destructor.
        fs::remove_all(root, ec);
    }
    void Write(const std::string& path, const std::string& text) const {
        fs::create_directories((root / path).parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the validator opens it.
        std::ofstream(root / path) << text;
    }
};

// Pastes `fields` in unquoted, so it must be JSON text itself. The component lands at
// /objects/0/components/0, the path the expected messages are built on.
std::string SceneWith(const std::string& type, const std::string& fields) {
    return R"({"objects": [{"components": [{"type": ")" + type + R"(", "fields": )" + fields + "}]}]}";
}

TEST(AuthoredRangesTest, SizesThatExhaustMemoryOrTimeAreContentErrors) {
    Game::RegisterAllTypes(platform::TypeRegistry::Global());
    struct Case {
        std::string path, text, expected;
    };
    const std::string at = "s/T.scene.json: /objects/0/components/0/fields";
    const Case cases[] = {
        {"a/Pool.asset.json",
         R"({"type": "Game.ObjectPoolingSystem.PoolSO", "fields": {"m_maxAmount": 2000000000}})",
         "a/Pool.asset.json: /fields/m_maxAmount: 2000000000 is out of range (0 to 10000)"},
        {"s/T.scene.json", SceneWith("Game.AI.TargetSearcher", R"({"maxSearchableTargets": 2000000000})"),
         at + "/maxSearchableTargets: 2000000000 is out of range (0 to 4096)"},
        {"s/T.scene.json", SceneWith("NavMeshSettings", R"({"agentRadius": 1e30})"),
         at + "/agentRadius: 1e+30 is out of range (0 to 100)"},
        {"s/T.scene.json", SceneWith("NavMeshSettings", R"({"cellSize": 0.0005})"),
         at + "/cellSize: 0.0005 is out of range (0.05 to 10)"},
        {"s/T.scene.json", SceneWith("NavMeshSettings", R"({"tileSize": 100000})"),
         at + "/tileSize: 100000 is out of range (16 to 1024)"},
        {"s/T.scene.json", SceneWith("NavMeshAgent", R"({"radius": -1})"),
         at + "/radius: -1 is out of range (0 to 100)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // A fresh tree per case: the status of 1 can then come from this case's file only.
        Tree tree;
        tree.Write(c.path, c.text);
        std::ostringstream out;
        EXPECT_EQ(platform::RunValidate(tree.root.string(), out), 1);
        // The newline pins the end of the message, so a longer upper bound such as 40960 would not
        // pass for 4096.
        EXPECT_THAT(out.str(), HasSubstr(c.expected + "\n"));
    }
}

TEST(AuthoredRangesTest, TheSchemaShowsTheRanges) {
    Game::RegisterAllTypes(platform::TypeRegistry::Global());
    std::ostringstream out;
    platform::WriteSchema(out);
    const auto defs = nlohmann::json::parse(out.str()).at("$defs");
    // at() throws on a missing key, so a renamed type or field fails the test instead of being
    // skipped.
    const auto& pool = defs.at("fields Game.ObjectPoolingSystem.PoolSO").at("properties").at("m_maxAmount");
    EXPECT_EQ(pool.at("minimum"), 0);
    EXPECT_EQ(pool.at("maximum"), 10000);
    EXPECT_EQ(
        defs.at("fields Game.AI.TargetSearcher").at("properties").at("maxSearchableTargets").at("maximum"),
        4096);
    const auto& nav = defs.at("fields NavMeshSettings").at("properties");
    EXPECT_EQ(nav.at("agentRadius").at("maximum"), 100.0);
    // The tolerance admits a bound that went through float: 0.05f widened to double is about
    // 0.0500000007.
    EXPECT_NEAR(nav.at("cellSize").at("minimum").get<double>(), 0.05, 1e-6);
}

}  // namespace
