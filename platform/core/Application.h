#pragma once
// Application: links, quitting and the platform name.
#include <string>
#include <string_view>

namespace platform {

class Application {
public:
    // Opens an http, https or mailto link with the desktop's handler, started directly (never through a
    // shell). Anything else, or text with spaces or control characters, is refused with a warning and
    // returns false. Headless, the link is logged and not opened.
    static bool OpenURL(std::string_view url);
    static bool IsOpenableUrl(std::string_view url);

    // Asks the player loop to stop after the current frame.
    static void Quit();
    static bool quitRequested();

    static bool isHeadless();
    static void headless(bool value);
    // "Linux", "Windows", "macOS", ...
    static std::string_view platform();

    // Restores the defaults (headless, no quit request).
    static void Reset();
};

}  // namespace platform
