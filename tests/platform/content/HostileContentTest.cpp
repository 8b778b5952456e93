// Content made to hurt the loader: chains of files nested without end, sizes out of range, huge and
// repetitive JSON, keys given twice, ids past 64 bits. Each is refused as a content error with file and
// JSON path, and nothing crashes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <sstream>

#include "ContentTestSupport.h"
#include "platform/content/ContentTools.h"
#include "platform/content/Instantiate.h"
#include "platform/content/internal/AssetDatabaseImpl.h"
#include "platform/content/internal/Json.h"

namespace contenttest {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class HostileContentTest : public ContentTest {};

// A tree with an empty build list besides `files`, so validate has nothing else to say.
std::map<std::string, std::string> Tree(std::map<std::string, std::string> files) {
    // Replaces any build.json that the caller put in the map.
    files["build.json"] = R"({"scenes": []})";
    return files;
}

// Serves both as the file's place in the tree and as the text of references to it, so the two
// cannot drift apart.
std::string TemplateName(int i) {
    return "t/T" + std::to_string(i) + ".template.json";
}

// Template i places template i + 1 as its child; the last one is empty.
std::map<std::string, std::string> TemplateChain(int length) {
    std::map<std::string, std::string> files;
    for (int i = 0; i < length; ++i) {
        files[TemplateName(i)] =
            i + 1 < length ? R"({"root": {"children": [{"template": ")" + TemplateName(i + 1) + R"("}]}})"
                           : R"({"root": {}})";
    }
    return files;
}

// As TemplateChain, but each template nests its objects as deep as a document may before placing the
// next one: the deepest stack a load may build.
std::map<std::string, std::string> DeepTemplateChain(int length) {
    // The 46 levels take 92 JSON levels; the document object around them and the innermost object
    // bring the total to 94.
    constexpr int kLevels = 46;  // two JSON levels per object level, under the 96-level limit
    std::map<std::string, std::string> files;
    for (int i = 0; i < length; ++i) {
        std::string open, close;
        for (int level = 0; level < kLevels; ++level) {
            // Every level closes with the same text, so appending to close gives the right order
            // without reversing anything.
            open += R"({"children": [)";
            close += "]}";
        }
        const std::string inner =
            i + 1 < length ? R"({"template": ")" + TemplateName(i + 1) + R"("})" : std::string("{}");
        files[TemplateName(i)] = R"({"root": )" + open + inner + close + "}";
    }
    return files;
}

// Asset i names template i, whose Probe names asset i + 1.
std::map<std::string, std::string> AssetTemplateChain(int pairs) {
    std::map<std::string, std::string> files;
    for (int i = 0; i < pairs; ++i) {
        const std::string asset = "a/A" + std::to_string(i) + ".asset.json";
        const std::string next = "a/A" + std::to_string(i + 1) + ".asset.json";
        files[asset] =
            R"({"type": "Test.Counter", "fields": {"prefab": {"template": ")" + TemplateName(i) + R"("}}})";
        files[TemplateName(i)] =
            i + 1 < pairs
                ? R"({"root": {"components": [{"type": "Test.Probe", "fields": {"counter": {"asset": ")" +
                      next + R"("}}}]}})"
                : R"({"root": {}})";
    }
    return files;
}

TEST_F(HostileContentTest, ChainsNestedTooDeepAreRefusedNotFollowedToAStackOverflow) {
    // Taken from the loader itself, so the accepted and refused lengths below move with the limit.
    const int limit = platform::AssetDatabase::Impl::kMaxLoadNesting;
    {
        // A chain the loader may follow loads whole.
        TempContent tree(TemplateChain(limit));
        AssetDatabase db(tree.root());
        ContentErrors errors;
        ASSERT_NE(db.LoadTemplate(TemplateName(0), &errors), nullptr) << Lines(errors);
        // Every template in the chain is held as an entry of its own, T0 to T(limit - 1), which
        // shows that nothing was cut off at the boundary.
        EXPECT_EQ(db.templateCount(), std::size_t(limit));
    }
    {
        // The same number of files, but with 46 object levels in each: this tests that the limit
        // is low enough for the stack, not just that files are counted properly.
        TempContent tree(DeepTemplateChain(limit));
        AssetDatabase db(tree.root());
        ContentErrors errors;
        ASSERT_NE(db.LoadTemplate(TemplateName(0), &errors), nullptr) << Lines(errors);
    }
    struct Case {
        const char* what;
        std::map<std::string, std::string> files;
        std::string first;
        std::string refusedAt;  // the file and JSON path that names the file too deep
    };
    // Both chains are far longer than is needed to pass the limit. In the first, T0 is level 1, so
    // T(limit - 1) is the last one allowed, and the error stands in that file, at the reference to
    // T(limit). The second expects no asset number, just that the refused link is an asset named
    // from a template's Probe.
    const Case cases[] = {
        {"templates placing templates", TemplateChain(4000), TemplateName(0),
         TemplateName(limit - 1) + ": /root/children/0/template: template '" + TemplateName(limit) +
             "' is nested too deep"},
        {"assets and templates naming each other", AssetTemplateChain(2000), "a/A0.asset.json",
         "/root/components/0/fields/counter/asset: asset 'a/A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempContent tree(c.files);
        AssetDatabase db(tree.root());
        std::vector<std::string> lines;
        db.SetErrorReporter([&](const ContentError& e) { lines.push_back(e.ToString()); });
        const bool isAsset = c.first.ends_with(".asset.json");
        // The cast gives both branches one pointer type. The failure happens deep in the chain but
        // must reach the first file, so the caller gets null and not a partly built object.
        EXPECT_EQ(isAsset ? static_cast<Object*>(db.LoadAsset(c.first)) : db.LoadTemplate(c.first), nullptr);
        EXPECT_THAT(::testing::PrintToString(lines), HasSubstr(c.refusedAt));
        // Everything above the refused link fails with it, so no half-loaded asset or template may
        // stay behind in the database for a later load to find.
        EXPECT_EQ(db.assetCount() + db.templateCount(), 0u);
        // validate walks the whole tree the same way, and names the deep link as the root cause.
        std::ostringstream out;
        EXPECT_EQ(RunValidate(tree.root().string(), out), 1);
        EXPECT_THAT(out.str(), HasSubstr("is nested too deep"));
    }
}

TEST_F(HostileContentTest, FieldRangesAreEnforcedWithFileAndPath) {
    const std::string at = "s/T.scene.json: /objects/0/components/0/fields";
    struct Case {
        const char* fields;
        std::string expected;  // empty: loads
    };
    // The first case puts values on the limits themselves, such as 1 for slots and 1000 for
    // budget, to show that both ends are included. The value 18446744073709551615 is 2^64 - 1: it
    // must be compared and printed as written, since cutting it to 32 signed bits would give -1.
    // "size" is an earlier name of scale, and the error uses the name the author wrote. Lists and
    // vectors are checked per element, so the path ends in an index, as in /levels/1.
    const Case cases[] = {
        {R"({"slots": 1, "budget": 1000, "ticks": -5, "scale": 2, "weight": 0, "levels": [0, 9],
             "extent": [0, 50, 100]})",
         ""},
        {R"({"slots": 0})", at + "/slots: 0 is out of range (1 to 64)"},
        {R"({"slots": 2000000000})", at + "/slots: 2000000000 is out of range (1 to 64)"},
        {R"({"slots": 18446744073709551615})", at + "/slots: 18446744073709551615 is out of range (1 to 64)"},
        {R"({"budget": 1001})", at + "/budget: 1001 is out of range (0 to 1000)"},
        {R"({"ticks": -6})", at + "/ticks: -6 is out of range (-5 to 9223372036854775807)"},
        {R"({"scale": 1e30})", at + "/scale: 1e+30 is out of range (0.5 to 2)"},
        {R"({"size": 0.25})", at + "/size: 0.25 is out of range (0.5 to 2)"},
        {R"({"weight": -1})", at + "/weight: -1 is out of range (0 to 1000000)"},
        {R"({"levels": [3, 10]})", at + "/levels/1: 10 is out of range (0 to 9)"},
        {R"({"extent": [1, 1, 101]})", at + "/extent/2: 101 is out of range (0 to 100)"},
        {R"({"slots": "many"})", at + "/slots: expected an integer, got a string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        TempContent tree(
            Tree({{"s/T.scene.json",
                   std::string(R"({"objects": [{"components": [{"type": "Test.Bounded", "fields": )") +
                       c.fields + "}]}]}"}}));
        std::ostringstream out;
        const int status = RunValidate(tree.root().string(), out);
        if (c.expected.empty()) {
            EXPECT_EQ(status, 0) << out.str();
        } else {
            EXPECT_EQ(status, 1);
            // The added newline ties the match to the end of the message, so extra text after the
            // range would fail the test.
            EXPECT_THAT(out.str(), HasSubstr(c.expected + "\n"));
        }
    }
}

TEST_F(HostileContentTest, CopiesKeepWhatCodeSetBeyondTheAuthoredRanges) {
    // Ranges bound what authors write; a copy of a live object keeps what code gave it.
    TempContent tree(
        Tree({{"t/B.template.json", R"({"root": {"components": [{"type": "Test.Bounded"}]}})"}}));
    AssetDatabase db(tree.root());
    GameObject* original = db.LoadTemplate("t/B.template.json");
    ASSERT_NE(original, nullptr);
    auto* bounded = original->GetComponent<Bounded>();
    // All three values lie outside what a file may hold: 5000 is above 64, 40 above 2 and 99 above
    // 9.
    bounded->slots = 5000;
    bounded->scale = 40.0f;
    bounded->levels = {99};
    GameObject& copy = Instantiate(*original);
    const auto* copied = copy.GetComponent<Bounded>();
    ASSERT_NE(copied, nullptr);
    // The copy must neither clamp nor refuse these values, or an instance would differ from the
    // object it was made from.
    EXPECT_EQ(copied->slots, 5000);
    EXPECT_EQ(copied->scale, 40.0f);
    EXPECT_EQ(copied->levels, std::vector<std::int32_t>{99});
    Destroy(copy);
}

TEST_F(HostileContentTest, TheSchemaShowsFieldRanges) {
    std::ostringstream out;
    WriteSchema(out);
    const auto schema = nlohmann::json::parse(out.str());
    const auto& p = schema.at("$defs").at("fields Test.Bounded").at("properties");
    EXPECT_EQ(p.at("slots").at("minimum"), 1);
    EXPECT_EQ(p.at("slots").at("maximum"), 64);
    // budget is declared with an upper limit alone; the minimum of 0 matches the lower end that
    // the loader prints for this unsigned field.
    EXPECT_EQ(p.at("budget").at("minimum"), 0);
    EXPECT_EQ(p.at("budget").at("maximum"), 1000);
    EXPECT_EQ(p.at("ticks").at("minimum"), -5);
    // ticks has a lower limit alone. The loader's message fills in the largest 64-bit value as the
    // upper end, but the schema leaves the maximum out.
    EXPECT_FALSE(p.at("ticks").contains("maximum"));
    EXPECT_EQ(p.at("scale").at("minimum"), 0.5);
    EXPECT_EQ(p.at("scale").at("maximum"), 2.0);
    EXPECT_EQ(p.at("size").at("maximum"), 2.0) << "an earlier name shows the same range";
    // For lists and vectors the range belongs to the elements, so it sits under "items", not on
    // the array.
    EXPECT_EQ(p.at("levels").at("items").at("maximum"), 9);
    EXPECT_EQ(p.at("extent").at("items").at("maximum"), 100.0);
}

TEST_F(HostileContentTest, KeysGivenTwiceAndIdsPast64BitsAreErrors) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Ids have to fit a signed 64-bit integer. 9223372036854775808 is 2^63, one past the largest,
    // and 18446744073709551615 still fits an unsigned integer but is refused too. 1e300 is a
    // floating-point number in JSON, so it gets the message about not being written as an integer.
    // The same limits hold for an object's own id and for a "ref" to one.
    const Case cases[] = {
        {R"({"objects": [{"name": "a", "name": "b"}]})",
         "s/T.scene.json: /objects/0/name: the key 'name' is given twice"},
        {R"({"objects": [{"components": [{"type": "Test.Plain", "fields": {"number": 1, "number": 2}}]}]})",
         "/objects/0/components/0/fields/number: the key 'number' is given twice"},
        // The second value of a key given twice may itself hold keys given twice.
        {R"({"objects": [], "objects": [{"a": 1, "a": {"b": [1], "b": 2}}]})",
         "s/T.scene.json: /objects: the key 'objects' is given twice"},
        {R"({"objects": [{"id": 18446744073709551615}]})",
         "/objects/0/id: the id 18446744073709551615 is out of range"},
        {R"({"objects": [{"id": 1, "components": [{"type": "Test.Probe", "fields": {"partner": {"ref": 9223372036854775808}}}]}]})",
         "/partner/ref: the id 9223372036854775808 is out of range"},
        {R"({"objects": [{"id": 1e300}]})",
         "/objects/0/id: the id 1e+300 is out of range or not written as an integer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TempContent tree(Tree({{"s/T.scene.json", c.text}}));
        std::ostringstream out;
        EXPECT_EQ(RunValidate(tree.root().string(), out), 1);
        EXPECT_THAT(out.str(), HasSubstr(c.expected));
    }
}

TEST_F(HostileContentTest, AKeyGivenTwiceInALargeObjectIsFound) {
    std::string text = "{";
    // Writes the distinct keys k0 to k39, each followed by a comma, so the line after the loop can
    // go on with two repeats: one of an early key and one of the last.
    for (int i = 0; i < 40; ++i) text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
    text += R"("k3": 0, "k39": 1})";
    content::Json doc;
    ContentErrors errors;
    EXPECT_FALSE(content::ParseJson(text, "big.json", doc, errors));
    // Both repeats are listed, in document order, so checking continues after the first. The exact
    // comparison also shows that none of the other 38 keys is reported by mistake.
    EXPECT_EQ(Lines(errors),
              "big.json: /k3: the key 'k3' is given twice in this object\n"
              "big.json: /k39: the key 'k39' is given twice in this object\n");
}

TEST_F(HostileContentTest, LongDocumentsParseWholeAndDeepOnesAreRefused) {
    // 256,000 small objects: parsed in linear time (see bench/content for the timing).
    std::string text = "[";
    // The comma goes before every element but the first, which avoids a trailing one that JSON
    // does not allow.
    for (int i = 0; i < 256000; ++i) text += i ? R"(,{"a":1})" : R"({"a":1})";
    text += "]";
    content::Json doc;
    ContentErrors errors;
    ASSERT_TRUE(content::ParseJson(text, "big.json", doc, errors)) << Lines(errors);
    ASSERT_EQ(doc.size(), 256000u);
    // Reading the last element shows that the document was kept to its end, not just counted.
    EXPECT_EQ(doc[255999]["a"], 1);

    // nested(3) gives "[[[]]]", so the argument is exactly the number of levels.
    auto nested = [](int depth) {
        return std::string(std::size_t(depth), '[') + std::string(std::size_t(depth), ']');
    };
    errors.clear();
    // Tests both sides of the limit: 96 levels parse, 97 do not.
    EXPECT_TRUE(content::ParseJson(nested(content::kMaxJsonDepth), "deep.json", doc, errors))
        << Lines(errors);
    EXPECT_FALSE(content::ParseJson(nested(content::kMaxJsonDepth + 1), "deep.json", doc, errors));
    EXPECT_THAT(Lines(errors), HasSubstr("deep.json: /: malformed JSON: nested deeper than 96 levels"));
    // ParseJson is handed the same list each time, so it is emptied to let the count below cover
    // the last call alone.
    errors.clear();
    // A document far past the limit must give one error, not one for each level, and must be
    // refused without recursing through all 100,000 of them.
    EXPECT_FALSE(content::ParseJson(nested(100000), "deeper.json", doc, errors));
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(HostileContentTest, ValidateNamesRootCausesOnceAndThePlacesThatFollow) {
    std::string objects;
    // Makes fifteen instances of the broken template, with ids 10 to 24.
    for (int i = 0; i < 15; ++i) {
        objects += (i ? "," : "") + std::string(R"({"id": )") + std::to_string(10 + i) +
                   R"(, "template": "t/Broken.template.json"})";
    }
    // This sixteenth object points at things that exist in the file but could not be built:
    // instances 10 and 11, whose template is broken, and component 30, whose type is unknown. None
    // of these references may be reported as a missing id, since that would send the author after
    // the wrong cause.
    objects += R"(, {"components": [{"type": "Test.Probe", "fields": {"partner": {"ref": 10, "inside": 2},
                     "muzzle": {"ref": 11}, "allies": [{"ref": 30}]}}, {"id": 30, "type": "Test.Nope"}]})";
    TempContent tree(Tree({{"t/Broken.template.json", R"({"root": {"colour": 1}})"},
                           {"t/User.template.json", R"({"root": {"template": "t/Broken.template.json"}})"},
                           {"s/A.scene.json", R"({"objects": [)" + objects + "]}"}}));
    std::ostringstream out;
    EXPECT_EQ(RunValidate(tree.root().string(), out), 1);
    // Two faults are counted, the unknown type and the unknown field. The 16 places are the
    // fifteen instances in the scene plus the one in t/User.template.json; they are grouped by
    // file on a single line and add nothing to the total.
    EXPECT_EQ(
        out.str(),
        "s/A.scene.json: /objects/15/components/1/type: unknown type 'Test.Nope'\n"
        "t/Broken.template.json: /root/colour: unknown field 'colour'\n"
        "t/Broken.template.json: its errors also fail 16 places: s/A.scene.json at /objects/0/template, "
        "/objects/1/template, /objects/2/template, /objects/3/template, /objects/4/template, "
        "/objects/5/template, /objects/6/template, /objects/7/template, /objects/8/template, "
        "/objects/9/template, /objects/10/template, /objects/11/template, /objects/12/template, "
        "/objects/13/template, /objects/14/template; t/User.template.json at /root/template\n"
        "2 errors in 2 files\n");
}

TEST_F(HostileContentTest, WhatIsNotAFileIsNamedAsWhatItIs) {
    TempContent tree(
        Tree({{"s/A.scene.json",
               R"({"objects": [{"template": "t/Dir.template.json"}, {"template": "t/Fifo.template.json"},
                                       {"template": "t/Loop.template.json"}]})"}}));
    // A directory may carry the name of a template file, so the name alone does not show that
    // there is something to read.
    std::filesystem::create_directories(tree.root() / "t/Dir.template.json");
    // Opening a FIFO for reading normally blocks until a writer appears, so a loader that opened
    // it before looking at its kind would hang here. ASSERT stops the test if the FIFO could not
    // be made, as the later checks would then mean nothing.
    ASSERT_EQ(mkfifo((tree.root() / "t/Fifo.template.json").c_str(), 0600), 0);
    // A relative target is resolved from the link's own directory, so this link leads back to
    // itself.
    std::filesystem::create_symlink("Loop.template.json", tree.root() / "t/Loop.template.json");
    std::ostringstream out;
    EXPECT_EQ(RunValidate(tree.root().string(), out), 1);
    const std::string text = out.str();
    // Each of the three is named twice: at "/" for the entry found in the tree, and at the place
    // in the scene that refers to it.
    EXPECT_THAT(text,
                HasSubstr("t/Dir.template.json: /: this object template cannot be read: it is a directory"));
    EXPECT_THAT(text,
                HasSubstr("t/Fifo.template.json: /: this object template cannot be read: it is a FIFO"));
    EXPECT_THAT(text,
                HasSubstr("t/Loop.template.json: /: this object template cannot be read: it is a link loop"));
    EXPECT_THAT(text,
                HasSubstr("s/A.scene.json: /objects/0/template: template 't/Dir.template.json' cannot be "
                          "read: it is a directory, not a file"));
    EXPECT_THAT(text,
                HasSubstr("/objects/1/template: template 't/Fifo.template.json' cannot be read: it is a "
                          "FIFO (named pipe), not a file"));
    EXPECT_THAT(text,
                HasSubstr("/objects/2/template: template 't/Loop.template.json' cannot be read: it is a "
                          "link loop"));
    // All three names are present on disk, so calling them missing would mislead the author.
    EXPECT_THAT(text, Not(HasSubstr("does not exist")));
}

}  // namespace
}  // namespace contenttest
