#include <gtest/gtest.h>

#include "platform/core/Application.h"
#include "platform/core/ProcessState.h"
#include "tests/support/TestEngine.h"

namespace platform::testing {
namespace {

TEST(ApplicationTest, OnlyWebAndMailLinksAreOpenable) {
    struct Case {
        const char* url;
        bool ok;
    } cases[] = {
        {"https://example.org/game", true}, {"HTTP://example.org", true}, {"mailto:team@example.org", true},
        {"file:///etc/passwd", false},      {"javascript:alert(1)", false}, {"https://", false},
        {"https:///path", false},           {"https://a.org/ x", false},  {"https://a.org/\n", false},
        {"", false},                        {"mailto:", false},           {"ftp://example.org", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Application::IsOpenableUrl(c.url), c.ok) << c.url;
}

class ApplicationEngineTest : public EngineTest {};

TEST_F(ApplicationEngineTest, HeadlessLinksAreLoggedAndQuitStopsTheLoop) {
    EXPECT_TRUE(Application::OpenURL("https://example.org"));
    EXPECT_EQ(log().CountContaining(LogLevel::Info, "https://example.org"), 1u);
    EXPECT_FALSE(Application::OpenURL("file:///etc/passwd"));
    EXPECT_EQ(log().Count(LogLevel::Warning), 1u);
    Application::Quit();
    engine().Run(100);
    EXPECT_EQ(Time::frameCount(), 0);
    Application::Reset();
}

TEST(ProcessStateTest, EveryNewEngineRunsTheRegisteredResets) {
    static int counter = 0;
    counter = 5;
    ProcessState::RegisterReset(&counter, [] { counter = 0; });
    ProcessState::RegisterReset(&counter, [] { counter = 100; });  // same key: ignored
    {
        TestEngine e;
        EXPECT_EQ(counter, 0);
    }
}

}  // namespace
}  // namespace platform::testing
