// Starting the link handler: a fixed program with the link as its one argument, never a shell, never
// found through PATH, and no child left behind for the game to reap.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/core/Application.h"
#include "tests/support/TestEngine.h"

namespace platform::testing {
namespace {

namespace fs = std::filesystem;

class ApplicationOpenerTest : public EngineTest {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("ds-opener-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        Application::headless(false);
    }
    void TearDown() override {
        Application::Reset();
        fs::remove_all(dir_);
        EngineTest::TearDown();
    }

    // A fake handler that records how many arguments it got and the first one, in `<script>.out`.
    fs::path WriteRecordingOpener(const std::string& name) {
        const fs::path script = dir_ / name;
        std::ofstream(script)
            << "#!/bin/sh\nprintf '%s\\n%s\\n' \"$#\" \"$1\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.out\"\n";
        fs::permissions(script, fs::perms::owner_all);
        return script;
    }

    // What the fake handler recorded, once it has (the handler runs detached from the test).
    static std::string WaitForRecord(const fs::path& script, std::chrono::milliseconds limit) {
        const fs::path out = script.string() + ".out";
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            if (fs::exists(out)) {
                std::ostringstream text;
                text << std::ifstream(out).rdbuf();
                return text.str();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return {};
    }

    fs::path dir_;
};

TEST_F(ApplicationOpenerTest, TheStartedHandlerLeavesNoChildToReap) {
    Application::openerPath("/bin/true");
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Application::OpenURL("https://example.org/"));
    // Every child the game started is gone already: nothing is running and nothing is a zombie.
    errno = 0;
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST_F(ApplicationOpenerTest, TheLinkIsOneArgumentAndNoShellReadsIt) {
    const fs::path opener = WriteRecordingOpener("opener");
    Application::openerPath(opener.string());
    const std::string url = "https://example.org/?q=$(touch${IFS}pwned);id|cat&x=`id`'\"";
    ASSERT_TRUE(Application::IsOpenableUrl(url));
    ASSERT_TRUE(Application::OpenURL(url));
    EXPECT_EQ(WaitForRecord(opener, std::chrono::seconds(10)), "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists("pwned"));
}

TEST_F(ApplicationOpenerTest, TheHandlerIsNeverLookedUpThroughPath) {
    const fs::path fake = WriteRecordingOpener("xdg-open");
    const char* oldPath = std::getenv("PATH");
    const std::string saved = oldPath ? oldPath : "";
    setenv("PATH", (dir_.string() + ":" + saved).c_str(), 1);
    const std::string system = Application::openerPath();
    EXPECT_TRUE(system.empty() || system.front() == '/') << system;
    EXPECT_NE(system, fake.string());
    if (system.empty()) {
        // No desktop handler on this machine: the link is refused as such, the one on PATH never runs.
        EXPECT_FALSE(Application::OpenURL("https://example.org/"));
        EXPECT_EQ(log().CountContaining(LogLevel::Warning, "No link handler"), 1u);
        EXPECT_EQ(WaitForRecord(fake, std::chrono::milliseconds(500)), "");
    }
    setenv("PATH", saved.c_str(), 1);
}

TEST_F(ApplicationOpenerTest, AHandlerThatCannotStartIsReported) {
    Application::openerPath((dir_ / "missing-opener").string());
    EXPECT_FALSE(Application::OpenURL("https://example.org/"));
    EXPECT_EQ(log().CountContaining(LogLevel::Warning, "Could not start the link handler"), 1u);
    errno = 0;
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

}  // namespace
}  // namespace platform::testing
