// The content tools: validate lists every error of a tree; schema describes every registered type.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

#include "ContentTestSupport.h"
#include "platform/content/ContentTools.h"

namespace contenttest {
namespace {

using ::testing::HasSubstr;

class ContentToolsTest : public ContentTest {};

// Compares the whole output, so the wording, the order of files and the order of errors within a
// file are all fixed here. A change to any message in the loader has to be matched in this text.
TEST_F(ContentToolsTest, ValidateListsEveryErrorOfABrokenTree) {
    std::ostringstream out;
    EXPECT_EQ(RunValidate(FixtureRoot("broken").string(), out), 1);
    // Within the scene the order is not that of the paths: an unknown component type and a bad
    // override target in object 1 come before the unknown field and the field values of object 0.
    // The total of 11 is one each for the asset, build.json and notes.json plus eight for the
    // scene. The line about errors that "also fail 1 place" describes a consequence and is not
    // counted.
    EXPECT_EQ(
        out.str(),
        "assets/Broken.asset.json: /: malformed JSON: parse error at line 3, column 25: syntax error while "
        "parsing object key - unexpected ','; expected string literal\n"
        "build.json: /scenes/1: scene 'scenes/Gone.scene.json' does not exist\n"
        "notes.json: /: unknown kind of content file (expected *.scene.json, *.template.json or "
        "*.asset.json)\n"
        "scenes/Level.scene.json: /objects/0/components/0/type: unknown type 'Game.Missing'\n"
        "scenes/Level.scene.json: /objects/1/overrides/0/target: template 'templates/Turret.template.json' "
        "has "
        "no object with id 5\n"
        "scenes/Level.scene.json: /objects/0/colour: unknown field 'colour'\n"
        "scenes/Level.scene.json: /objects/0/components/1/fields/type: 9 is out of range for "
        "contenttest.UnitKind (one of: Soldier, Vehicle, Turret)\n"
        "scenes/Level.scene.json: /objects/0/components/1/fields/count: expected an integer, got a string\n"
        "scenes/Level.scene.json: /objects/0/components/1/fields/partner/ref: no object with id 404 in this "
        "file\n"
        "scenes/Level.scene.json: /objects/0/components/1/fields/counter/asset: the path "
        "'../outside.asset.json' leaves the content root\n"
        "scenes/Level.scene.json: /objects/0/components/1/fields/onFired/0/method: 'GameObject' has no "
        "bindable method 'Explode'\n"
        "assets/Broken.asset.json: its errors also fail 1 place: scenes/Level.scene.json at "
        "/objects/0/components/2/fields/counter/asset\n"
        "11 errors in 4 files\n");
}

// The project's own content/ needs every game type registered; the game's suite validates it.
TEST_F(ContentToolsTest, ValidatePassesOnGoodTrees) {
    {
        // The output is streamed into the failure message, so a broken fixture shows its errors at
        // once.
        std::ostringstream out;
        EXPECT_EQ(RunValidate(FixtureRoot("good").string(), out), 0) << out.str();
        EXPECT_THAT(out.str(), HasSubstr("content OK"));
    }
    std::ostringstream out;
    // A directory that is missing must give status 1, not pass as a tree with nothing wrong in it.
    EXPECT_EQ(RunValidate((FixtureRoot("good") / "no-such-dir").string(), out), 1);
    EXPECT_THAT(out.str(), HasSubstr("not a content directory"));
}

TEST_F(ContentToolsTest, SchemaDescribesFilesAndRegisteredTypes) {
    std::ostringstream out;
    WriteSchema(out);
    // Parsing the text first also proves that the schema is well-formed JSON; at() then throws,
    // and so fails the test, when a key is missing.
    nlohmann::json schema = nlohmann::json::parse(out.str());
    const auto& defs = schema.at("$defs");

    const auto& probe = defs.at("fields Test.Probe").at("properties");
    // A renamed field appears under its present name and under each earlier one, with the earlier
    // ones flagged, so old files still match the schema while new use is discouraged.
    EXPECT_EQ(probe.at("m_maxHealth").at("type"), "number");
    EXPECT_EQ(probe.at("maxHealth").at("deprecated"), true);
    EXPECT_EQ(probe.at("enemy").at("deprecated"), true);
    // Enum values are offered by name in the first alternative, in the order of the EnumEntries
    // table.
    EXPECT_EQ(probe.at("type").at("oneOf").at(0).at("enum"),
              (nlohmann::json{"Soldier", "Vehicle", "Turret"}));
    EXPECT_EQ(probe.at("count").at("type"), "integer");
    // The limit comes from the length of the std::array, whereas a std::vector such as ranges has
    // no fixed length to show.
    EXPECT_EQ(probe.at("slots").at("maxItems"), 3);
    // Structs, references and listeners are described once under $defs and pointed to from each
    // field that uses them.
    EXPECT_EQ(probe.at("ranges").at("items").at("$ref"), "#/$defs/struct contenttest.Range");
    EXPECT_EQ(defs.at("struct contenttest.Range").at("properties").at("min").at("type"), "number");
    EXPECT_EQ(probe.at("partner").at("$ref"), "#/$defs/reference");
    EXPECT_EQ(probe.at("onFired").at("items").at("$ref"), "#/$defs/listener");
    // Closing the object makes a misspelt field name a schema error, in line with the loader's
    // "unknown field".
    EXPECT_EQ(defs.at("fields Test.Probe").at("additionalProperties"), false);

    // Each alternative of a oneOf pins its type name with "const"; collecting these gives the list
    // of types that an author may write.
    std::vector<std::string> components, assets;
    for (const auto& v : defs.at("component").at("oneOf"))
        components.push_back(v.at("properties").at("type").at("const"));
    for (const auto& v : defs.at("assetFile").at("oneOf"))
        assets.push_back(v.at("properties").at("type").at("const"));
    // Tests for a superset because the global registry also holds the core types, and an exact
    // list would break whenever one was added.
    EXPECT_THAT(components, ::testing::IsSupersetOf({"Test.Probe", "Test.Plain"}));
    // Transform has its own definition, checked below, and is not offered as a component.
    // Test.Unmakeable is registered but cannot be created, so offering it would invite files that
    // do not load.
    EXPECT_THAT(components, ::testing::Not(::testing::Contains("Transform")));
    EXPECT_THAT(components, ::testing::Not(::testing::Contains("Test.Unmakeable")));
    EXPECT_THAT(assets, ::testing::Contains("Test.Counter"));
    EXPECT_EQ(defs.at("gameObject").at("properties").at("layer").at("type"), "integer");
    EXPECT_TRUE(defs.at("transform").at("properties").contains("localRotation"));
    EXPECT_TRUE(defs.at("templateInstance").at("properties").contains("overrides"));
}

}  // namespace
}  // namespace contenttest
