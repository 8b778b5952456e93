// Crash safety: a child process writes a numbered sequence to a store file and reports each number once
// its writes returned; the parent kills it with SIGKILL at a random moment, reopens the store and checks
// that every acknowledged write is there and that the file opens cleanly (integrity check included).
//
// The child is forked without exec: the test process has no other threads, and the child only opens the
// store, writes, reports through a pipe and leaves with _exit. Each round continues the sequence of the
// last, so later rounds also reopen after a kill, and the child checkpoints now and then so kills also
// land inside a checkpoint.
//
// DS_PREFS_CRASH_ROUNDS sets the number of rounds (tests/prefs-crash-soak.sh runs 1,000) and
// DS_PREFS_CRASH_SEED the random seed (printed on failure).
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/prefs/PrefsStore.h"
#include "tests/platform/prefs/PrefsTestSupport.h"

namespace platform::testing {
namespace {

constexpr int kSlots = 64;
constexpr const char* kLastKey = "last acknowledged";

std::string SlotKey(int slot) {
    return "slot " + std::to_string(slot);
}
std::string TextKey(int slot) {
    return "text ‘" + std::to_string(slot) + "’";
}
std::string TextFor(std::int32_t n) {
    return "entry n°" + std::to_string(n) + " — \"ok\"";
}

int EnvInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

// The child: never returns.
[[noreturn]] void RunWriter(const std::string& path, int ackFd) {
    std::array<std::string, kSlots> slotKeys, textKeys;
    for (int s = 0; s < kSlots; ++s) {
        slotKeys[s] = SlotKey(s);
        textKeys[s] = TextKey(s);
    }
    PrefsOpenResult opened = PrefsStore::Open(path);
    if (opened.status != PrefsOpenStatus::Opened) ::_exit(3);
    PrefsStore& store = *opened.store;
    for (std::int32_t n = store.GetInt(kLastKey, -1) + 1;; ++n) {
        const int slot = n % kSlots;
        const bool ok = store.SetInt(slotKeys[slot], n) && store.SetString(textKeys[slot], TextFor(n)) &&
                        store.SetInt(kLastKey, n);
        if (!ok) ::_exit(4);
        if (::write(ackFd, &n, sizeof n) != sizeof n) ::_exit(5);
        if (n % 50 == 49 && !store.Save()) ::_exit(6);
    }
}

class PrefsCrashTest : public PrefsFileTest {
protected:
    // Checks the reopened store against the highest acknowledged number; returns the stored last number.
    std::int32_t Verify(const std::string& path, std::int32_t acknowledged) {
        PrefsOpenResult opened = PrefsStore::Open(path);
        EXPECT_EQ(opened.status, PrefsOpenStatus::Opened) << opened.message;
        if (!opened.store) return acknowledged;
        const PrefsStore& store = *opened.store;
        const std::int32_t last = store.GetInt(kLastKey, -1);
        // At most the one write after the last report can be there unreported.
        EXPECT_GE(last, acknowledged);
        EXPECT_LE(last, acknowledged + 1);
        for (int s = 0; s < kSlots; ++s) {
            // The newest number of this slot up to `last`; the slot may already hold the next one.
            const std::int32_t expected = last < s ? -1 : last - (last - s) % kSlots;
            const bool nextHere = (last + 1) % kSlots == s;
            const std::int32_t value = store.GetInt(SlotKey(s), -1);
            EXPECT_TRUE(value == expected || (nextHere && value == last + 1))
                << "slot " << s << " holds " << value;
            const std::string text = store.GetString(TextKey(s), "missing");
            const bool textOk = expected < 0
                                    ? text == "missing" || (nextHere && text == TextFor(last + 1))
                                    : text == TextFor(expected) || (nextHere && text == TextFor(last + 1));
            EXPECT_TRUE(textOk) << "slot " << s << " text " << text;
        }
        return last;
    }
};

TEST_F(PrefsCrashTest, EveryAcknowledgedWriteSurvivesSigkill) {
    const int rounds = EnvInt("DS_PREFS_CRASH_ROUNDS", 40);
    const unsigned seed =
        static_cast<unsigned>(EnvInt("DS_PREFS_CRASH_SEED", static_cast<int>(std::random_device{}())));
    SCOPED_TRACE("DS_PREFS_CRASH_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);
    const std::string path = PathOf("prefs.db");

    std::int32_t acknowledged = -1;
    int roundsWithWrites = 0;
    for (int round = 0; round < rounds && !HasFailure(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            RunWriter(path, fds[1]);
        }
        ::close(fds[1]);

        // Half the rounds kill at any moment after the start (often while the store opens), the others
        // a little after the first write was acknowledged.
        std::int32_t n = 0;
        std::int32_t before = acknowledged;
        if (random() % 2 == 0) {
            if (::read(fds[0], &n, sizeof n) == sizeof n) {
                EXPECT_EQ(n, acknowledged + 1);
                acknowledged = n;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 5000));
        } else {
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 15000));
        }
        ::kill(child, SIGKILL);
        while (::read(fds[0], &n, sizeof n) == sizeof n) {
            EXPECT_EQ(n, acknowledged + 1);  // the sequence continues where the last round stopped
            acknowledged = n;
        }
        ::close(fds[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer failed, status " << status;

        roundsWithWrites += acknowledged > before;
        // The next round continues after what the file holds, which may be one past the last report.
        acknowledged = Verify(path, acknowledged);
    }
    EXPECT_GT(roundsWithWrites, rounds / 4);
    EXPECT_EQ(log().CountContaining("moved to"), 0u);
    for (const std::string& name : Files()) EXPECT_EQ(name.find("corrupt"), std::string::npos) << name;
    RecordProperty("acknowledged", acknowledged);
}

}  // namespace
}  // namespace platform::testing
