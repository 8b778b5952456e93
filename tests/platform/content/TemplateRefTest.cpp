// TemplateRef: a reference into a template that loads the template only when it is first followed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <iterator>
#include <sstream>

#include "ContentTestSupport.h"
#include "platform/content/ContentTools.h"
#include "platform/content/Instantiate.h"
#include "platform/core/Engine.h"

namespace contenttest {
namespace {

using ::testing::HasSubstr;

// The ids matter to the tests: 1 is the object itself, 2 its Probe, 3 a component of another type,
// and 9 is used as an id that does not exist.
constexpr const char* kUnit = R"({"root": {"id": 1, "name": "Unit", "components": [
    {"id": 2, "type": "Test.Probe", "fields": {"m_maxHealth": 75}}, {"id": 3, "type": "Test.Plain"}]}})";

// Both arguments are pasted in as raw JSON, so a caller can pass an object, a list or null, and
// must supply any quotes itself.
std::string Roster(const std::string& leader, const std::string& reserves = "[]") {
    return R"({"type": "Test.Roster", "fields": {"leader": )" + leader + R"(, "reserves": )" + reserves +
           "}}";
}

// There is no database until a test calls Database(), since each test first has to write its own
// content tree.
class TemplateRefTest : public ContentTest {
protected:
    AssetDatabase& Database(const TempContent& tree) {
        db_ = &engine().AddSystem<AssetDatabase>(tree.root());
        // Errors are collected instead of only logged, so that tests can count them and check that
        // a problem is reported once.
        db_->SetErrorReporter([this](const ContentError& e) { reported_.push_back(e); });
        return *db_;
    }
    AssetDatabase* db_ = nullptr;
    ContentErrors reported_;
};

TEST_F(TemplateRefTest, TheTemplateLoadsWhenTheReferenceIsFirstFollowed) {
    TempContent tree({{"templates/Unit.template.json", kUnit},
                      {"assets/Roster.asset.json",
                       Roster(R"({"template": "templates/./Unit.template.json", "ref": 2})",
                              R"([{"template": "templates/Unit.template.json", "ref": 1}, null])")}});
    AssetDatabase& db = Database(tree);
    // The qualified name is needed: plain Roster would find the helper function above, which hides
    // the asset type.
    auto* roster = db.LoadAsset<contenttest::Roster>("assets/Roster.asset.json");
    ASSERT_NE(roster, nullptr) << Lines(reported_);
    EXPECT_EQ(db.templateCount(), 0u) << "loading the holder builds no template";
    EXPECT_EQ(roster->leader.path(), "templates/Unit.template.json") << "the path is normalised";

    // Following the reference is what loads the template, so the count goes from 0 to 1 between
    // these checks.
    Probe* leader = roster->leader.get();
    ASSERT_NE(leader, nullptr);
    EXPECT_EQ(db.templateCount(), 1u);
    EXPECT_EQ(leader->m_maxHealth, 75.0f);
    EXPECT_EQ(leader, db.FindInTemplate("templates/Unit.template.json", 2));
    EXPECT_EQ(roster->leader.get(), leader) << "the same object every time";

    ASSERT_EQ(roster->reserves.size(), 2u);
    // The reference holds id 1, the object, while the field wants a Probe. It therefore resolves
    // to the Probe on that object, the same one that id 2 names directly.
    EXPECT_EQ(roster->reserves[0].get(), leader) << "an object's id names its component of the field's type";
    // A null in the file gives a reference that holds nothing. Following it yields null and is not
    // an error, as the empty report list at the end confirms.
    EXPECT_FALSE(roster->reserves[1].held());
    EXPECT_EQ(roster->reserves[1].get(), nullptr);

    // A copy refers to the same template object.
    auto& copy = Instantiate(*roster);
    EXPECT_EQ(copy.leader.get(), leader);
    EXPECT_TRUE(reported_.empty()) << Lines(reported_);
}

TEST_F(TemplateRefTest, ABadReferenceFailsItsFileOrIsReportedOnceWhenFollowed) {
    // Exactly one of the two error fields is set in each case, and the loop below chooses its
    // checks by loadError.
    struct Case {
        const char* what;
        std::string leader;
        const char* loadError;    // the holder fails to load with this, or
        const char* followError;  // it loads, and following the reference reports this once
    };
    // What can be judged without opening the template fails at load; a wrong id or type shows only
    // when the reference is followed. The "not a template" path is never written to this tree, so
    // it is refused for what the path says, not for its contents.
    const Case cases[] = {
        {"no such file", R"({"template": "templates/Nope.template.json", "ref": 2})",
         "/fields/leader/template: template 'templates/Nope.template.json' does not exist", nullptr},
        {"not a template", R"({"template": "assets/Roster.asset.json", "ref": 2})",
         "is not an object template file", nullptr},
        {"no id", R"({"template": "templates/Unit.template.json"})", "needs both", nullptr},
        {"a plain reference", R"({"ref": 2})", "needs both", nullptr},
        {"no such id", R"({"template": "templates/Unit.template.json", "ref": 9})", nullptr,
         "template 'templates/Unit.template.json' has no object with id 9"},
        {"wrong type", R"({"template": "templates/Unit.template.json", "ref": 3})", nullptr,
         "is a Test.Plain where a Test.Probe is expected"},
    };
    TempContent tree(std::map<std::string, std::string>{{"templates/Unit.template.json", kUnit}});
    for (std::size_t i = 0; i < std::size(cases); ++i)
        tree.Write(fmt::format("assets/Case{}.asset.json", i), Roster(cases[i].leader));
    AssetDatabase& db = Database(tree);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        // Cleared for each case, otherwise the count of one below would include errors from
        // earlier files.
        reported_.clear();
        const std::string file = fmt::format("assets/Case{}.asset.json", i);
        auto* roster = db.LoadAsset<contenttest::Roster>(file);
        if (c.loadError) {
            EXPECT_EQ(roster, nullptr);
            EXPECT_THAT(Lines(reported_), HasSubstr(c.loadError));
            continue;
        }
        ASSERT_NE(roster, nullptr) << Lines(reported_);
        EXPECT_EQ(roster->leader.get(), nullptr);
        // The second call fails again but must not report again, hence exactly one error after two
        // tries.
        EXPECT_EQ(roster->leader.get(), nullptr);
        ASSERT_EQ(reported_.size(), 1u) << Lines(reported_);
        EXPECT_THAT(Lines(reported_), HasSubstr(c.followError));
    }
}

// Loading accepts an id that is missing from the template, as the case table above shows.
// Validation has to follow the reference to find it, and returns 1 when it does.
TEST_F(TemplateRefTest, ValidationChecksTheWholeReference) {
    TempContent tree(
        {{"build.json", R"({"scenes": []})"},
         {"templates/Unit.template.json", kUnit},
         {"assets/Roster.asset.json", Roster(R"({"template": "templates/Unit.template.json", "ref": 9})")}});
    std::ostringstream out;
    EXPECT_EQ(RunValidate(tree.root().string(), out), 1);
    EXPECT_THAT(out.str(), HasSubstr("template 'templates/Unit.template.json' has no object with id 9"));

    // The same file is rewritten with id 2, which exists and is a Probe. Only the id differs, so
    // the change from 1 to 0 is due to it.
    tree.Write("assets/Roster.asset.json",
               Roster(R"({"template": "templates/Unit.template.json", "ref": 2})"));
    std::ostringstream fine;
    EXPECT_EQ(RunValidate(tree.root().string(), fine), 0) << fine.str();
}

}  // namespace
}  // namespace contenttest
