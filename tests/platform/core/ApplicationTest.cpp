/*
 * Checks which links may be opened, how text is escaped for the log, how quitting stops the engine
 * loop and how process-wide state is reset. The first two are plain tables of strings that need no
 * engine. The engine test joins them: OpenURL refuses a link and the log must hold its escaped
 * form. Application keeps its state in statics, so a test that calls Quit has to end with Reset.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Application.h"
#include "platform/core/ProcessState.h"
#include "tests/support/TestEngine.h"

namespace platform::testing {
namespace {

// The scheme is matched without regard to case, a web link needs a host, and spaces or line breaks
// refuse the link. Mail fields are compared after decoding: "%61ttach" becomes "attach" and is
// refused, while a cut-off escape such as "%6" is refused outright. The last row shows that web
// links are free to use the same field name.
TEST(ApplicationTest, OnlyWebAndMailLinksAreOpenable) {
    struct Case {
        const char* url;
        bool ok;
    } cases[] = {
        {"https://example.org/game", true},
        {"HTTP://example.org", true},
        {"mailto:team@example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"https://a.org/ x", false},
        {"https://a.org/\n", false},
        {"", false},
        {"mailto:", false},
        {"ftp://example.org", false},
        // mailto links keep only the ordinary header fields: mail clients attach local files for others
        {"mailto:a@b.org?subject=Hi&body=See%20you", true},
        {"mailto:?to=a@b.org&cc=c@d.org&bcc=e@f.org", true},
        {"mailto:a@b.org?Subject=Hi&", true},
        {"mailto:a@b.org?attach=/etc/passwd", false},
        {"mailto:a@b.org?subject=Hi&attachment=~/.ssh/id_rsa", false},
        {"mailto:a@b.org?ATTACH=/etc/passwd", false},
        {"mailto:a@b.org?%61ttach=/etc/passwd", false},
        {"mailto:a@b.org?x-attach=/etc/passwd", false},
        {"mailto:a@b.org?subject;attach=/etc/passwd", false},
        {"mailto:a@b.org?sub%6=x", false},
        {"mailto:a@b.org?subject%=x", false},
        {"https://example.org/?attach=x", true},
    };
    for (const Case& c : cases) EXPECT_EQ(Application::IsOpenableUrl(c.url), c.ok) << c.url;
}

TEST(ApplicationTest, EscapeForLogKeepsOnlyPrintableAscii) {
    // Backslashes are doubled so that a literal "\x1b" in the input cannot be mistaken for an
    // escaped byte. The row with a zero byte passes its length, 12, because the string would
    // otherwise end at that byte. The split literal keeps the "b" from being read as a third hex
    // digit.
    struct Case {
        std::string text;
        std::string escaped;
    } cases[] = {
        {"https://example.org/a?b=1", "https://example.org/a?b=1"},
        {"\x1b[2J", "\\x1b[2J"},
        {"a\x1b]0;owned\x07"
         "b",
         "a\\x1b]0;owned\\x07b"},
        {std::string("\x1b[31mred\r\n\0x", 12), "\\x1b[31mred\\x0d\\x0a\\x00x"},
        {"caf\xc3\xa9 \xc2\x9b", "caf\\xc3\\xa9 \\xc2\\x9b"},
        {"back\\slash", "back\\\\slash"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Application::EscapeForLog(c.text), c.escaped) << c.escaped;
    // The limit of 4 keeps four characters, and the note gives the full input size, 300, not the
    // number cut off.
    EXPECT_EQ(Application::EscapeForLog(std::string(300, 'a'), 4), "aaaa... (300 bytes)");
}

class ApplicationEngineTest : public EngineTest {};

TEST_F(ApplicationEngineTest, HeadlessLinksAreLoggedAndQuitStopsTheLoop) {
    EXPECT_TRUE(Application::OpenURL("https://example.org"));
    EXPECT_EQ(log().CountContaining(LogLevel::Info, "https://example.org"), 1u);
    EXPECT_FALSE(Application::OpenURL("file:///etc/passwd"));
    EXPECT_EQ(log().Count(LogLevel::Warning), 1u);
    // A refused link reaches the log escaped: no terminal escape or line break gets through.
    EXPECT_FALSE(Application::OpenURL("javascript:\x1b]0;owned\x07\n[error] forged line"));
    // Must hold before the next line, which takes the last log entry to be this second warning.
    ASSERT_EQ(log().Count(LogLevel::Warning), 2u);
    const std::string& refused = log().entries().back().message;
    EXPECT_EQ(refused.find_first_of("\x1b\x07\n"), std::string::npos) << refused;
    EXPECT_NE(refused.find("javascript:\\x1b]0;owned\\x07\\x0a[error] forged line"), std::string::npos)
        << refused;
    Application::Quit();
    // Quit was called before the loop began, so none of the 100 allowed frames runs and the frame
    // count stays 0.
    engine().Run(100);
    EXPECT_EQ(Time::frameCount(), 0);
    Application::Reset();
}

TEST(ProcessStateTest, EveryNewEngineRunsTheRegisteredResets) {
    // Static because the reset functions capture nothing, and because the registration outlasts
    // this test: later engines may still write to it.
    static int counter = 0;
    counter = 5;
    ProcessState::RegisterReset(&counter, [] { counter = 0; });
    ProcessState::RegisterReset(&counter, [] { counter = 100; });  // same key: ignored
    {
        // Creating the engine turns 5 into 0. Had the second registration replaced or followed the
        // first, the value would be 100.
        TestEngine e;
        EXPECT_EQ(counter, 0);
    }
}

}  // namespace
}  // namespace platform::testing
