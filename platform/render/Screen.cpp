/*
 * Keeps one process-wide width and height in a function-local static, which the getters read and
 * SetSize overwrites after raising each value to at least 1.
 */
#include "platform/render/Screen.h"

#include <algorithm>

#include "platform/core/ProcessState.h"

namespace platform {
namespace {

struct ScreenSize {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
};

ScreenSize& State() {
    static ScreenSize s;
    static const bool registered = [] {
        // Runs once, on first use; the reset assigns in place, so references from State() stay
        // valid.
        ProcessState::RegisterReset(&s, [] { s = ScreenSize{}; });
        return true;
    }();
    (void)registered;
    return s;
}

}  // namespace

int Screen::width() {
    return State().width;
}
int Screen::height() {
    return State().height;
}

void Screen::SetSize(int w, int h) {
    ScreenSize& s = State();
    s.width = std::max(1, w);
    s.height = std::max(1, h);
}

}  // namespace platform
