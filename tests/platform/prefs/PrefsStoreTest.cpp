/*
 * Exercises PrefsStore directly, first in memory and then through files that are closed and opened
 * again. Values are written in one scope and read in a later one, because a path can't be reopened
 * while a store still holds it, and because a fresh store can only know what reached the disk.
 * WriteKinds and CheckKinds belong together: the table in the second expects exactly the entries
 * the first leaves, so a change to one needs a change to the other.
 */
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

#include "platform/prefs/PrefsStore.h"
#include "tests/platform/prefs/PrefsTestSupport.h"

namespace platform::testing {
namespace {

using namespace std::string_literals;

class PrefsStoreTest : public PrefsFileTest {};

// Writes one entry of each kind and checks that every getter returns the value only for its own kind.
void WriteKinds(PrefsStore& store) {
    EXPECT_TRUE(store.SetInt("int", 5));
    EXPECT_TRUE(store.SetFloat("float", 2.5f));
    EXPECT_TRUE(store.SetString("text", "seven"));
    // Rewriting a key with another kind replaces the entry.
    EXPECT_TRUE(store.SetInt("was text", 1));
    EXPECT_TRUE(store.SetString("was text", "now text"));
}

// Sends each key through all three getters with defaults that differ from every stored value, so a
// returned default can't be mistaken for an entry.
void CheckKinds(const PrefsStore& store) {
    // One field holds the stored value and the other two hold the defaults. For "text" that is -1
    // from GetInt, -1.5 from GetFloat and "seven" from GetString; for "missing" all three are
    // defaults.
    struct Case {
        const char* key;
        std::int32_t i;
        float f;
        const char* s;
    };
    // Each row: what GetInt(key, -1), GetFloat(key, -1.5) and GetString(key, "d") return.
    const Case cases[] = {
        {"int", 5, -1.5f, "d"},       {"float", -1, 2.5f, "d"},
        {"text", -1, -1.5f, "seven"}, {"was text", -1, -1.5f, "now text"},
        {"missing", -1, -1.5f, "d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store.GetInt(c.key, -1), c.i);
        EXPECT_EQ(store.GetFloat(c.key, -1.5f), c.f);
        EXPECT_EQ(store.GetString(c.key, "d"), c.s);
        // The string_view makes this compare characters; != on two const char* would compare
        // addresses.
        EXPECT_EQ(store.HasKey(c.key), std::string_view(c.key) != "missing");
    }
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetFloat("missing"), 0.0f);
    EXPECT_EQ(store.GetString("missing"), "");
    // An entry's kind comes back through the argument, and the return value tells whether there is
    // an entry.
    PrefsKind kind{};
    ASSERT_TRUE(store.TryGetKind("float", kind));
    EXPECT_EQ(kind, PrefsKind::Float);
    EXPECT_FALSE(store.TryGetKind("missing", kind));
}

TEST_F(PrefsStoreTest, GettersReturnTheDefaultForAnotherKindInMemoryOnDiskAndAfterReopening) {
    PrefsStore memory;
    EXPECT_FALSE(memory.isPersistent());
    WriteKinds(memory);
    CheckKinds(memory);

    const std::string path = PathOf("prefs.db");
    {
        auto store = OpenClean(path);
        ASSERT_TRUE(store);
        EXPECT_TRUE(store->isPersistent());
        WriteKinds(*store);
        CheckKinds(*store);
    }
    auto reopened = OpenClean(path);
    ASSERT_TRUE(reopened);
    CheckKinds(*reopened);
    // "int", "float", "text" and "was text": changing the kind of the last replaced its entry, so
    // there is no fifth.
    EXPECT_EQ(reopened->size(), 4u);
}

TEST_F(PrefsStoreTest, UnusualKeysAndValuesRoundTripThroughTheFile) {
    // The s suffix keeps the literal's full length. Without it the string would end at the first
    // NUL, and the key with a NUL inside would not be tested.
    const std::string keys[] = {
        "it's \"quoted\"", "with  spaces ", "Überschall-Drohne ✈ 無人機", "'); DROP TABLE entries; --", "",
        "nul\0inside"s,    "hasClaimed0",
    };
    const std::string texts[] = {"", "line one\nline two", "naïve café ü", "\0binary\0"s,
                                 std::string(10000, 'x')};
    // Edge values that a detour through rounded decimal text could change, such as the smallest
    // denormal or the sign of zero.
    const float floats[] = {-0.0f, std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max(),
                            0.1f};
    const std::string path = PathOf("prefs.db");
    {
        auto store = OpenClean(path);
        ASSERT_TRUE(store);
        // The seven keys get -3 to 3, which covers negative, zero and positive numbers and stays
        // clear of the default 99 used when reading.
        for (std::size_t i = 0; i < std::size(keys); ++i)
            store->SetInt(keys[i], static_cast<std::int32_t>(i) - 3);
        store->SetInt("min", std::numeric_limits<std::int32_t>::min());
        store->SetInt("max", std::numeric_limits<std::int32_t>::max());
        for (std::size_t i = 0; i < std::size(texts); ++i)
            store->SetString("text" + std::to_string(i), texts[i]);
        for (std::size_t i = 0; i < std::size(floats); ++i)
            store->SetFloat("float" + std::to_string(i), floats[i]);
        // Kept out of the table because the loop there compares bits, while for this one it is
        // enough that some NaN comes back.
        store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    }
    auto store = OpenClean(path);
    ASSERT_TRUE(store);
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(store->HasKey(keys[i]));
        EXPECT_EQ(store->GetInt(keys[i], 99), static_cast<std::int32_t>(i) - 3);
    }
    EXPECT_FALSE(store->HasKey("nul"));  // the key is not cut at the NUL
    EXPECT_EQ(store->GetInt("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store->GetInt("max"), std::numeric_limits<std::int32_t>::max());
    for (std::size_t i = 0; i < std::size(texts); ++i)
        EXPECT_EQ(store->GetString("text" + std::to_string(i), "default"), texts[i]) << i;
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        const float read = store->GetFloat("float" + std::to_string(i), 42.0f);
        EXPECT_EQ(std::memcmp(&read, &floats[i], sizeof(float)), 0) << i;  // bit for bit, including -0
    }
    EXPECT_TRUE(std::isnan(store->GetFloat("nan", 1.0f)));
    // 7 keys + 2 limits + 5 texts + 5 floats + 1 NaN = 20 entries, so no two keys were merged and
    // none was lost.
    EXPECT_EQ(store->size(), std::size(keys) + 2 + std::size(texts) + std::size(floats) + 1);
}

TEST_F(PrefsStoreTest, DeletesAreWrittenThroughAndSaveEmptiesTheLog) {
    const std::string path = PathOf("prefs.db");
    {
        auto store = OpenClean(path);
        ASSERT_TRUE(store);
        store->SetInt("a", 1);
        store->SetInt("b", 2);
        store->SetString("c", "three");
        EXPECT_TRUE(store->DeleteKey("b"));
        // Deleting a key that does not exist counts as success.
        EXPECT_TRUE(store->DeleteKey("never there"));
        EXPECT_FALSE(store->HasKey("b"));
        // The log has to be measured while the store is open, since SQLite normally removes it
        // when the last connection closes. It holds writes not yet carried into the main file;
        // Save carries them over and cuts it to zero bytes.
        EXPECT_GT(std::filesystem::file_size(path + "-wal"), 0u);
        EXPECT_TRUE(store->Save());
        EXPECT_EQ(std::filesystem::file_size(path + "-wal"), 0u);
    }
    {
        auto store = OpenClean(path);
        ASSERT_TRUE(store);
        EXPECT_EQ(store->GetInt("a"), 1);
        EXPECT_FALSE(store->HasKey("b"));
        EXPECT_EQ(store->GetString("c"), "three");
        EXPECT_TRUE(store->DeleteAll());
        EXPECT_EQ(store->size(), 0u);
        // Written after DeleteAll, so the reopened store must hold this one entry: the deletion
        // reached the file and did not swallow the later write.
        store->SetInt("after", 4);
    }
    auto store = OpenClean(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->size(), 1u);
    EXPECT_EQ(store->GetInt("after"), 4);
}

TEST_F(PrefsStoreTest, StringViewReadsShareTheStoredTextAndStringCopiesOutliveIt) {
    PrefsStore store;
    store.SetString("k", "first");
    const std::string copy = store.GetString("k");
    EXPECT_EQ(store.GetStringView("k"), "first");
    EXPECT_EQ(store.GetStringView("missing", "fallback"), "fallback");
    // The replacement is longer than the old text, so it may need new storage. The std::string
    // copy must not change, and the view is fetched again after the write, not kept across it.
    store.SetString("k", "second, longer than the first text");
    EXPECT_EQ(copy, "first");
    EXPECT_EQ(store.GetStringView("k"), "second, longer than the first text");
}

TEST_F(PrefsStoreTest, PowerLossDurabilityStoresLikeTheDefault) {
    const std::string path = PathOf("full.db");
    {
        // Only the result of ordinary writes is compared, with no power loss staged. The file is
        // then opened with the default options, so the durability chosen here must not tie it to
        // that setting.
        PrefsOpenResult result = PrefsStore::Open(path, {PrefsDurability::PowerLoss});
        ASSERT_EQ(result.status, PrefsOpenStatus::Opened) << result.message;
        result.store->SetInt("coins", 120);
    }
    auto store = OpenClean(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("coins"), 120);
}

}  // namespace
}  // namespace platform::testing
