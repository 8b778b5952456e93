/*
 * Damages or blocks a store file in several ways and checks how PrefsStore::Open answers. Content
 * it can't use gives RecoveredCorrupt: the file is moved aside byte for byte and an empty store
 * starts at the same path. A file held by a live store gives InUse and an unusable path gives
 * Failed, and in both cases nothing is moved. ExpectRecovered holds the shared checks for the
 * first outcome.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/prefs/PrefsStore.h"
#include "tests/platform/prefs/PrefsTestSupport.h"

namespace platform::testing {
namespace {

class PrefsRecoveryTest : public PrefsFileTest {
protected:
    static void WriteFile(const std::string& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        // Stream buffer iterators copy every byte, whitespace included. A file that can't be
        // opened reads as an empty string.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void Scribble(const std::string& path, std::streamoff offset, std::size_t count) {
        // Opening for both reading and writing keeps the rest of the file; out alone would
        // truncate it.
        std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
        f.seekp(offset);
        // The cast keeps the low byte, so the pattern varies from byte to byte: 0xA5, 0xBA, 0x9B
        // and so on.
        for (std::size_t i = 0; i < count; ++i) f.put(static_cast<char>(0xA5 ^ (i * 31)));
    }
    // Opens a damaged store: it must be moved aside (with a warning) and a fresh, working store started.
    void ExpectRecovered(const std::string& path, const std::string& originalBytes) {
        PrefsOpenResult result = PrefsStore::Open(path);
        ASSERT_EQ(result.status, PrefsOpenStatus::RecoveredCorrupt) << result.message;
        ASSERT_TRUE(result.store);
        EXPECT_EQ(result.store->size(), 0u);
        // Expects exactly one such warning in the whole captured log, so a test that recovers
        // twice has to clear the log in between.
        EXPECT_EQ(log().CountContaining(LogLevel::Warning, "moved to"), 1u);
        EXPECT_TRUE(result.movedAsidePath.starts_with(path + ".corrupt-")) << result.movedAsidePath;
        EXPECT_EQ(ReadFile(result.movedAsidePath), originalBytes);  // nothing was deleted
        EXPECT_TRUE(result.store->SetInt("fresh", 1));
        // Closes the fresh store before the path is opened again; while it lived, the second open
        // would report InUse.
        result.store.reset();
        auto again = OpenClean(path);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->GetInt("fresh"), 1);
    }
};

TEST_F(PrefsRecoveryTest, AFileThatIsNotADatabaseIsMovedAsideWithItsLog) {
    const std::string path = PathOf("prefs.db");
    const std::string junk =
        std::string("these are not the pages you are looking for\n") + std::string(5000, 'z');
    WriteFile(path, junk);
    // SQLite looks for a database's write-ahead log under this name, so a log left behind would
    // sit next to the fresh store.
    WriteFile(path + "-wal", "a stale log that must not meet the fresh store");
    ExpectRecovered(path, junk);
    bool walMoved = false;
    for (const std::string& name : Files())
        walMoved |= name.starts_with("prefs.db.corrupt-") && name.ends_with("-wal");
    EXPECT_TRUE(walMoved);
}

TEST_F(PrefsRecoveryTest, ADamagedPageFailsTheIntegrityCheckAndIsMovedAside) {
    const std::string path = PathOf("prefs.db");
    {
        auto store = OpenClean(path);
        ASSERT_TRUE(store);
        // Enough entries to fill several pages. The letters cycle through the alphabet: i = 27
        // gives 'b'.
        for (int i = 0; i < 400; ++i)
            store->SetString("level " + std::to_string(i), std::string(40, 'a' + i % 26));
        // Save moves the log's content into the main file, so the size check and the damage below
        // meet real pages there.
        ASSERT_TRUE(store->Save());
    }
    ASSERT_GT(std::filesystem::file_size(path), 3u * 4096u);
    // Starts at byte 8200 and ends at 8799, within the third 4096-byte block (8192 to 12287). The
    // size check above makes sure that block exists.
    Scribble(path, 2 * 4096 + 8, 600);  // inside the b-tree, past the file header
    // The argument is read before the call opens the store, so it holds the damaged bytes as they
    // were.
    ExpectRecovered(path, ReadFile(path));
}

TEST_F(PrefsRecoveryTest, TwoCorruptionsInOneSecondKeepBothCopies) {
    const std::string path = PathOf("prefs.db");
    WriteFile(path, std::string(4096, 'a'));
    ExpectRecovered(path, std::string(4096, 'a'));
    // Without this the second ExpectRecovered would count two "moved to" warnings.
    log().Clear();
    WriteFile(path, std::string(4096, 'b'));
    ExpectRecovered(path, std::string(4096, 'b'));
    int copies = 0;
    // Counts only the main files; a log moved aside along with one is not another copy.
    for (const std::string& name : Files())
        copies += name.starts_with("prefs.db.corrupt-") && !name.ends_with("-wal");
    EXPECT_EQ(copies, 2);
}

TEST_F(PrefsRecoveryTest, AStoreHeldByAnotherGameIsReportedAndLeftAlone) {
    ExpectErrors();
    const std::string path = PathOf("prefs.db");
    auto holder = OpenClean(path);
    ASSERT_TRUE(holder);
    holder->SetInt("coins", 250);

    PrefsOpenResult second = PrefsStore::Open(path);
    EXPECT_EQ(second.status, PrefsOpenStatus::InUse);
    EXPECT_FALSE(second.store);
    EXPECT_NE(second.message.find("in use by another running game"), std::string::npos) << second.message;
    // Both opens happen in this process, so the holder's process id in the message is our own.
    EXPECT_NE(second.message.find(std::to_string(::getpid())), std::string::npos) << second.message;
    EXPECT_EQ(log().CountContaining(LogLevel::Error, "in use by another running game"), 1u);

    // The fallback runs in memory and never touches the held file.
    auto fallback = PrefsStore::OpenOrInMemory(path);
    ASSERT_TRUE(fallback);
    EXPECT_FALSE(fallback->isPersistent());
    // Writes the key the holder set to 250; if this reached the file, the check after reopening
    // would read 0.
    fallback->SetInt("coins", 0);

    // The refused open must not have disturbed the holder, so it writes once more and that value
    // has to survive too.
    holder->SetInt("gems", 3);
    holder.reset();
    for (const std::string& name : Files()) EXPECT_EQ(name.find("corrupt"), std::string::npos) << name;
    auto reopened = OpenClean(path);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->GetInt("coins"), 250);
    EXPECT_EQ(reopened->GetInt("gems"), 3);
}

TEST_F(PrefsRecoveryTest, APathThatCannotBeCreatedFailsWithoutMovingAnything) {
    ExpectErrors();
    const std::string blocker = PathOf("not-a-folder");
    // A regular file stands where the parent folder would have to be, so the folder can't be
    // created.
    WriteFile(blocker, "a file where a folder should be");
    PrefsOpenResult result = PrefsStore::Open(blocker + "/prefs.db");
    EXPECT_EQ(result.status, PrefsOpenStatus::Failed);
    EXPECT_FALSE(result.store);
    EXPECT_EQ(Files(), std::vector<std::string>{"not-a-folder"});
    EXPECT_EQ(ReadFile(blocker), "a file where a folder should be");

    // A folder given as the store is refused, never moved aside.
    std::filesystem::create_directory(PathOf("folder"));
    EXPECT_EQ(PrefsStore::Open(PathOf("folder")).status, PrefsOpenStatus::Failed);
    EXPECT_TRUE(std::filesystem::is_directory(PathOf("folder")));
    EXPECT_EQ(Files(), (std::vector<std::string>{"folder", "not-a-folder"}));

    PrefsOpenResult empty = PrefsStore::Open("");
    EXPECT_EQ(empty.status, PrefsOpenStatus::Failed);
}

}  // namespace
}  // namespace platform::testing
