// Bad content never crashes and never half-loads: each kind of error is reported as
// "file: json/path: what is wrong", every error of a file is reported, and nothing of it stays.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "platform/content/SceneManager.h"
#include "platform/core/ObjectTable.h"

namespace contenttest {
namespace {

using ::testing::HasSubstr;

// The list has a single scene, so index 0 is the scene file that each case supplies.
constexpr const char* kBuild = R"({"scenes": ["scenes/T.scene.json"]})";

// A scene with one object (id 1) carrying a Probe (id 2) whose fields are `fields`, and a Plain (id 3).
std::string ProbeScene(const std::string& fields) {
    // The argument is pasted in as raw JSON and must be a complete object, braces included, such
    // as {"count": "five"}. Ids 1 to 3 are taken, so 99 or 50 dangles, while 3 is a valid id whose
    // object is no Probe.
    return R"({"objects": [{"id": 1, "components": [{"id": 2, "type": "Test.Probe", "fields": )" + fields +
           R"(}, {"id": 3, "type": "Test.Plain"}]}]})";
}

// Keys of files are paths relative to the content root and values are the file texts. An expected
// entry need only be part of a reported line, and unrelated lines may stand between two matches.
struct ErrorCase {
    const char* what;
    std::map<std::string, std::string> files;  // besides build.json
    std::vector<std::string> expected;         // each must appear in the reported lines, in this order
};

class LoadErrorsTest : public ContentTest {};

TEST_F(LoadErrorsTest, EachKindOfErrorIsReportedWithFileAndPath) {
    // This is the path of the Probe's fields in the text that ProbeScene builds. Cases with a
    // scene of their own spell out the whole path.
    const std::string f = "scenes/T.scene.json: /objects/0/components/0/fields";
    const ErrorCase cases[] = {
        {"malformed JSON",
         {{"scenes/T.scene.json", "{\"objects\": [\n  {\"name\": \"a\",}\n]}"}},
         {"scenes/T.scene.json: /: malformed JSON: parse error at line 2, column 16"}},
        {"unknown type",
         {{"scenes/T.scene.json", R"({"objects": [{"components": [{"type": "Test.Nope"}]}]})"}},
         {"scenes/T.scene.json: /objects/0/components/0/type: unknown type 'Test.Nope'"}},
        {"unknown field",
         {{"scenes/T.scene.json", ProbeScene(R"({"colour": 1})")}},
         {f + "/colour: unknown field 'colour'"}},
        {"unknown field of a scene object",
         {{"scenes/T.scene.json", R"({"objects": [{"name": "a", "colour": 1}]})"}},
         {"scenes/T.scene.json: /objects/0/colour: unknown field 'colour'"}},
        {"wrong kind",
         {{"scenes/T.scene.json", ProbeScene(R"({"count": "five"})")}},
         {f + "/count: expected an integer, got a string"}},
        {"wrong kind in a nested value",
         {{"scenes/T.scene.json", ProbeScene(R"({"ranges": [{"min": 1}, {"min": true}]})")}},
         {f + "/ranges/1/min: expected a number, got a boolean"}},
        {"integer out of range",
         {{"scenes/T.scene.json", ProbeScene(R"({"count": 3000000000})")}},
         {f + "/count: 3000000000 is out of range"}},
        {"enum out of range",
         {{"scenes/T.scene.json", ProbeScene(R"({"type": 7})")}},
         {f + "/type: 7 is out of range for contenttest.UnitKind (one of: Soldier, Vehicle, Turret)"}},
        {"enum name unknown",
         {{"scenes/T.scene.json", ProbeScene(R"({"enemy": "Boat"})")}},
         {f + "/enemy: 'Boat' is not a value of contenttest.UnitKind"}},
        {"dangling reference",
         {{"scenes/T.scene.json", ProbeScene(R"({"partner": {"ref": 99}})")}},
         {f + "/partner/ref: no object with id 99 in this file"}},
        {"reference of the wrong type",
         {{"scenes/T.scene.json", ProbeScene(R"({"partner": {"ref": 3}})")}},
         {f + "/partner: the reference names a contenttest.Plain where a Test.Probe is expected"}},
        {"missing data asset",
         {{"scenes/T.scene.json", ProbeScene(R"({"counter": {"asset": "assets/None.asset.json"}})")}},
         {f + "/counter/asset: asset 'assets/None.asset.json' does not exist"}},
        {"method the target does not offer",
         {{"scenes/T.scene.json",
           ProbeScene(R"({"onFired": [{"target": {"ref": 2}, "method": "Explode"}]})")}},
         {f + "/onFired/0/method: 'Test.Probe' has no bindable method 'Explode'"}},
        {"method with another argument",
         {{"scenes/T.scene.json", ProbeScene(R"({"onFired": [{"target": {"ref": 2}, "method": "Heal"}]})")}},
         {f + "/onFired/0/method: 'Test.Probe' has no method 'Heal' taking none"}},
        {"asset path outside the root",
         {{"scenes/T.scene.json", ProbeScene(R"({"counter": {"asset": "../../secret.asset.json"}})")}},
         {f + "/counter/asset: the path '../../secret.asset.json' leaves the content root"}},
        {"template path outside the root",
         {{"scenes/T.scene.json", R"({"objects": [{"template": "/etc/x.template.json"}]})"}},
         {"scenes/T.scene.json: /objects/0/template: the path '/etc/x.template.json' leaves the content "
          "root"}},
        {"duplicate id",
         {{"scenes/T.scene.json", R"({"objects": [{"id": 1}, {"id": 1}]})"}},
         {"scenes/T.scene.json: /objects/1/id: id 1 is already used at /objects/0"}},
        {"zero rotation",
         {{"scenes/T.scene.json", ProbeScene(R"({"turn": [0, 0, 0, 0]})")}},
         {f + "/turn: a rotation must not be zero"}},
        {"layer out of range",
         {{"scenes/T.scene.json", R"({"objects": [{"layer": 40}]})"}},
         {"scenes/T.scene.json: /objects/0/layer: layer 40 is out of range (0 to 31)"}},
        {"error inside a referenced asset",
         {{"scenes/T.scene.json", ProbeScene(R"({"counter": {"asset": "assets/Bad.asset.json"}})")},
          {"assets/Bad.asset.json", R"({"type": "Test.Counter", "fields": {"value": "x"}})"}},
         {"assets/Bad.asset.json: /fields/value: expected an integer, got a string",
          f + "/counter/asset: asset 'assets/Bad.asset.json' has errors"}},
        {"every error of a file, not just the first",
         {{"scenes/T.scene.json", ProbeScene(R"({"count": 1.5, "label": 3, "nope": 0, "partner": {"ref": 50},
                          "onFired": [{"target": {"ref": 1}, "method": "Fly"}]})")}},
         {f + "/count: expected an integer, got a number", f + "/label: expected a string, got an integer",
          f + "/partner/ref: no object with id 50 in this file",
          f + "/onFired/0/method: 'GameObject' has no bindable method 'Fly'",
          f + "/nope: unknown field 'nope'"}},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own tree, engine and manager, so no loaded asset, remembered failure
        // or used id carries over from one case to the next.
        TempContent tree(c.files);
        // LoadScene takes an index into the list in build.json, so that file has to be there
        // before the manager is installed.
        tree.Write("build.json", kBuild);
        TestEngine t;
        SceneManager& sm = SceneManager::Install(t.engine(), tree.root());
        std::vector<std::string> lines;
        // The reporter must be set before LoadScene, because the load itself sends the errors to
        // it.
        sm.database().SetErrorReporter([&](const ContentError& e) { lines.push_back(e.ToString()); });
        // Both counts are taken after Install and just before the load. Objects made by the
        // set-up, including those of the fixture's own engine, are then part of the baseline, and
        // a difference can come only from the load.
        const std::size_t liveBefore = ObjectTable::LiveCount();
        const std::size_t scenesBefore = t.engine().sceneCount();
        EXPECT_EQ(sm.LoadScene(0), nullptr);
        // A shortfall ends the whole test and not just this case, so the message prints every
        // reported line.
        ASSERT_GE(lines.size(), c.expected.size()) << ::testing::PrintToString(lines);
        std::size_t at = 0;
        // The search only moves forward: at stays on the line that matched and the next search
        // begins there, so a message reported earlier than its place in expected is not found. For
        // the bad asset, the asset's own error must therefore not come after the scene's line
        // about it. Once a text is missing, at has reached the end and the later ones are reported
        // missing as well.
        for (const std::string& want : c.expected) {
            while (at < lines.size() && lines[at].find(want) == std::string::npos) ++at;
            EXPECT_LT(at, lines.size()) << "missing: " << want << "\nin: " << ::testing::PrintToString(lines);
        }
        // Nothing of the failed file (or of what it pulled in) is left.
        EXPECT_EQ(t.engine().sceneCount(), scenesBefore);
        // The scene's failure must also empty the database. This has most weight where a scene
        // pulls in an asset file, since that file is handled before the scene is known to have
        // failed.
        EXPECT_EQ(sm.database().assetCount(), 0u);
        EXPECT_EQ(sm.database().templateCount(), 0u);
        // Counting live objects catches what the other counts cannot see, such as a scene object
        // or component made before the error was met and never destroyed.
        EXPECT_EQ(ObjectTable::LiveCount(), liveBefore);
    }
    ExpectErrors();
}

TEST_F(LoadErrorsTest, AFailedFileTakesBackWhatItLoadedAndGoodFilesLoadLater) {
    // The first scene has a single error, the dangling id 77. Its asset is good, and id 2 is the
    // Probe itself, so the asset gets loaded before the scene as a whole is rejected. The second
    // scene uses the same asset without the error.
    TempContent tree(
        {{"build.json", R"({"scenes": ["scenes/T.scene.json", "scenes/Good.scene.json"]})"},
         {"assets/Good.asset.json", R"({"type": "Test.Counter", "fields": {"value": 5}})"},
         {"assets/Bad.asset.json", R"({"type": "Test.Counter", "fields": {"value": "x"}})"},
         {"scenes/T.scene.json", ProbeScene(R"({"counter": {"asset": "assets/Good.asset.json"},
                                                             "prefab": null,
                                                             "partner": {"ref": 2},
                                                             "allies": [{"ref": 2}, {"ref": 77}]})")},
         {"scenes/Good.scene.json", ProbeScene(R"({"counter": {"asset": "assets/Good.asset.json"}})")}});
    SceneManager& sm = SceneManager::Install(engine(), tree.root());
    EXPECT_EQ(sm.LoadScene(0), nullptr);
    EXPECT_EQ(sm.database().assetCount(), 0u) << "the good asset loaded for the failed scene is taken back";
    // The asset that was taken back must not count as failed: the second scene has to be able to
    // load it again from its file.
    Scene* good = sm.LoadScene(1);
    ASSERT_NE(good, nullptr);
    auto* counter = sm.database().LoadAsset<Counter>("assets/Good.asset.json");
    ASSERT_NE(counter, nullptr);
    // Asking for the asset by path gives the very object the scene refers to, so the two calls did
    // not create two copies.
    EXPECT_EQ(good->rootAt(0).GetComponent<Probe>()->counter.get(), counter);
    // The object that stayed was woken once. Neither the failed load before it nor the second
    // request by path adds a call.
    EXPECT_EQ(counter->awakeCalls, 1);
    // A file that failed is not read again; its errors stay available.
    EXPECT_EQ(sm.database().LoadAsset("assets/Bad.asset.json"), nullptr);
    // No error list was passed to LoadAsset, so the errors are fetched by path afterwards.
    EXPECT_THAT(Lines(sm.database().FailureOf("assets/Bad.asset.json")), HasSubstr("/fields/value"));
    ExpectErrors();
}

// These cases need no engine or scene: an AssetDatabase is built straight on the root folder and
// asked for one file.
TEST_F(LoadErrorsTest, AssetAndTemplateFileErrors) {
    struct Case {
        const char* path;
        const char* text;
        const char* expected;
    };
    // The ending of path chooses the loader, so each text is written for the kind of file its name
    // announces. The template that places itself would recurse without end if the loader did not
    // notice that the file is still being loaded.
    const Case cases[] = {
        {"a/X.asset.json", R"({"type": "Test.Probe"})",
         "a/X.asset.json: /type: type 'Test.Probe' is not a data asset"},
        {"a/X.asset.json", R"({"fields": {}})", "a/X.asset.json: /: a data asset needs a \"type\""},
        {"a/X.asset.json", R"([1, 2])", "a/X.asset.json: /: a data asset file holds one object"},
        {"a/X.asset.json", R"({"type": "Test.Counter", "extra": 1})",
         "a/X.asset.json: /extra: unknown field 'extra'"},
        {"a/X.asset.json", R"({"type": "Test.Counter", "fields": {"prefab": {"ref": 1}}})",
         "a/X.asset.json: /fields/prefab/ref: no object with id 1 in this file"},
        {"t/X.template.json", R"({"root": {"components": [{"type": "Test.Unmakeable"}]}})",
         "t/X.template.json: /root/components/0/type: type 'Test.Unmakeable' is abstract"},
        {"t/X.template.json", R"({"root": {"components": [{"type": "Transform"}]}})",
         "t/X.template.json: /root/components/0/type: every scene object has a Transform already"},
        {"t/X.template.json", R"({"root": {"components": [{"type": "Test.Plain", "enabled": false}]}})",
         "t/X.template.json: /root/components/0/enabled: type 'Test.Plain' has no enabled flag"},
        {"t/X.template.json", R"({"root": {"template": "t/X.template.json"}})",
         "t/X.template.json: /root/template: template 't/X.template.json' places an instance of itself"},
        {"t/X.template.json", R"({"objects": []})", "t/X.template.json: /objects: unknown field 'objects'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TempContent tree(std::map<std::string, std::string>{{c.path, c.text}});
        AssetDatabase db(tree.root());
        // The loader fills this list for the caller, so the check reads the errors from here and
        // needs no reporter.
        ContentErrors errors;
        db.SetErrorReporter(nullptr);
        // The two loaders return pointers to different classes, and the conditional operator needs
        // one common type, hence the casts to Object.
        Object* loaded = std::string_view(c.path).ends_with(".asset.json")
                             ? static_cast<Object*>(db.LoadAsset(c.path, &errors))
                             : static_cast<Object*>(db.LoadTemplate(c.path, &errors));
        EXPECT_EQ(loaded, nullptr);
        // Only part of the joined text has to match, so a file may report further errors beside
        // the expected one.
        EXPECT_THAT(Lines(errors), HasSubstr(c.expected));
        // Neither count can be negative, so a sum of zero means that both are zero.
        EXPECT_EQ(db.assetCount() + db.templateCount(), 0u);
    }
}

}  // namespace
}  // namespace contenttest
