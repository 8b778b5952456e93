// AssetDatabase: one object per file for as long as it lives, whatever the spelling of the path.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "platform/content/ContentPath.h"
#include "platform/core/Engine.h"

namespace contenttest {
namespace {

class AssetDatabaseTest : public ContentTest {};

// Every spelling has to come down to the same key, or two objects would stand for one file and
// references between assets would disagree about which is meant.
TEST_F(AssetDatabaseTest, OneObjectPerFileWhateverThePathSpelling) {
    AssetDatabase db(FixtureRoot("good"));
    Counter* a = db.LoadAsset<Counter>("assets/Counter.asset.json");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(db.LoadAsset("assets/./Counter.asset.json"), a);
    EXPECT_EQ(db.LoadAsset("templates/../assets//Counter.asset.json"), a);
    EXPECT_EQ(db.PathOf(*a), "assets/Counter.asset.json");
    EXPECT_EQ(a->owner(), &db);
    // Loading the asset pulled in its template and the other asset; each exactly once.
    EXPECT_EQ(db.assetCount(), 2u);
    EXPECT_EQ(db.templateCount(), 1u);
    GameObject* drone = db.LoadTemplate("templates/Drone.template.json");
    EXPECT_EQ(a->prefab.get(), drone);
    EXPECT_TRUE(db.IsTemplateObject(drone->childAt(0)));
    // Id 4 belongs to a component, not to a game object: the lookup returns the Probe on the
    // template's first child.
    EXPECT_EQ(db.FindInTemplate("templates/Drone.template.json", 4), drone->childAt(0).GetComponent<Probe>());
    // The repeated loads above must return the existing object without running its load and
    // creation hooks a second time.
    EXPECT_EQ(a->awakeCalls, 1);
    EXPECT_EQ(a->afterLoadCalls, 1);
}

// The Ref turns empty when its asset is destroyed, and the database forgets the entry, so the next
// load reads the file again. That reload is judged by the authored value 3, not by its address,
// which a new object may reuse.
TEST_F(AssetDatabaseTest, DestroyingAnAssetReleasesItAndTheNextReferenceLoadsItAgain) {
    AssetDatabase db(FixtureRoot("good"));
    Ref<Counter> first(db.LoadAsset<Counter>("assets/Other.asset.json"));
    ASSERT_TRUE(first);
    engine().DestroyImmediate(*first);
    EXPECT_FALSE(first) << "the database frees an asset the engine destroys";
    EXPECT_EQ(db.assetCount(), 0u);
    Counter* second = db.LoadAsset<Counter>("assets/Other.asset.json");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->value, 3);
}

TEST_F(AssetDatabaseTest, PathsAreNormalisedAndMayNotLeaveTheRoot) {
    struct Case {
        const char* raw;
        const char* normalised;  // null when refused
    };
    // Dot segments are resolved before the root check. In "a/../../b.asset.json" the first ".."
    // cancels "a" and the second steps above the root, so it is refused, while
    // "a/x/../b.asset.json" stays inside. "a/.." stays inside too but leaves no path at all, so it
    // is refused like the empty string.
    const Case cases[] = {
        {"a/b.asset.json", "a/b.asset.json"},
        {"./a//b.asset.json", "a/b.asset.json"},
        {"a/x/../b.asset.json", "a/b.asset.json"},
        {"../b.asset.json", nullptr},
        {"a/../../b.asset.json", nullptr},
        {"/etc/passwd", nullptr},
        {"C:/x.asset.json", nullptr},
        {"a\\b.asset.json", nullptr},
        {"", nullptr},
        {"a/..", nullptr},
    };
    for (const Case& c : cases) {
        NormalizedPath n = NormalizeContentPath(c.raw);
        if (c.normalised) {
            EXPECT_TRUE(n.ok()) << c.raw << ": " << n.error;
            EXPECT_EQ(n.path, c.normalised);
        } else {
            EXPECT_FALSE(n.ok()) << c.raw;
        }
    }
}

TEST_F(AssetDatabaseTest, ALinkOutOfTheRootIsRefused) {
    TempContent outside(
        std::map<std::string, std::string>{{"Secret.asset.json", R"({"type": "Test.Counter"})"}});
    TempContent tree;
    // The link's own path is plain and inside the root, so checking the spelling cannot catch it;
    // the refusal depends on where the link leads.
    std::filesystem::create_symlink(outside.root() / "Secret.asset.json", tree.root() / "Link.asset.json");
    AssetDatabase db(tree.root());
    // With no reporter set, the error is read from the list handed to LoadAsset.
    db.SetErrorReporter(nullptr);
    ContentErrors errors;
    EXPECT_EQ(db.LoadAsset("Link.asset.json", &errors), nullptr);
    EXPECT_THAT(Lines(errors), ::testing::HasSubstr("leaves the content root through a link"));
}

TEST_F(AssetDatabaseTest, ToolsCanSkipTheCreationStep) {
    // The "good" tree is the one whose Counter shows one Awake call in the first test; here the
    // switch is set before loading, and the count stays 0.
    AssetDatabase db(FixtureRoot("good"));
    db.activateAssets(false);
    EXPECT_EQ(db.LoadAsset<Counter>("assets/Other.asset.json")->awakeCalls, 0);
}

}  // namespace
}  // namespace contenttest
