// Without a display the window refuses with a message and the engine stays on the headless path.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/render/RenderSystem.h"
#include "platform/window/GameWindow.h"
#include "tests/support/TestEngine.h"

namespace {

using namespace platform;

// Sets an environment variable for the life of the object, or unsets it when the value is null,
// then puts the earlier state back. The name is kept as a bare pointer, so it must outlive the
// object; the literals used here do.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    // Empty means the variable was not set at all, which the destructor restores by unsetting it.
    // The text is copied because a later setenv may invalidate what getenv returned.
    std::optional<std::string> old_;
};

class NoDisplayTest : public platform::testing::EngineTest {};

TEST_F(NoDisplayTest, OpeningFailsWithAMessageAndRenderingStaysHeadless) {
    struct Case {
        const char* driver;
        const char* display;
        const char* says;
    };
    const Case cases[] = {
        {"x11", ":987654", "No display"},  // an X server that is not there
        {"dummy", nullptr, "No display"},  // SDL's stand-in driver shows nothing
    };
    RenderSystem& render = RenderSystem::Install(engine());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.driver);
        // The three guards end with each pass of the loop, so the second case starts from the
        // original environment.
        ScopedEnv driver("SDL_VIDEODRIVER", c.driver);
        ScopedEnv display("DISPLAY", c.display);
        ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
        EXPECT_FALSE(GameWindow::HasDisplay());
        std::string why;
        EXPECT_EQ(GameWindow::Open(engine(), {}, why), nullptr);
        EXPECT_NE(why.find(c.says), std::string::npos) << why;
        EXPECT_EQ(&render.backend(), &render.nullBackend());
        const int frames = render.nullBackend().frameCount();
        Step();
        EXPECT_EQ(render.nullBackend().frameCount(), frames + 1) << "the frame is still rendered headless";
    }
}

}  // namespace
