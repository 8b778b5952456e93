#pragma once
// Application: links, quitting and the platform name.
//
// Links are authored data, so they are checked before anything sees them: only http, https and mailto
// addresses of printable ASCII, and mailto links only with the header fields to, cc, bcc, subject and
// body (mail clients honour others such as "attach", which would mail a local file). An accepted link
// is handed as one argument to a link handler at a fixed absolute path, found once (xdg-open in the
// system's bin folders; never looked up through PATH, never through a shell). The handler is started
// through a short-lived intermediate child that OpenURL waits for, so no child is left behind to reap
// and the handler itself is never a zombie of the game.
#include <string>
#include <string_view>

namespace platform {

class Application {
public:
    // Opens an http, https or mailto link with the desktop's handler. Anything else is refused with a
    // warning (the link escaped, see EscapeForLog) and returns false. Headless, the link is logged and
    // not opened.
    static bool OpenURL(std::string_view url);
    static bool IsOpenableUrl(std::string_view url);
    // Whether the query of a mailto link (the text after '?', hfields joined by '&') names only the
    // fields to, cc, bcc, subject and body, compared after percent-decoding and ignoring case.
    static bool IsSafeMailtoQuery(std::string_view query);
    // The text with every byte outside printable ASCII written as \xNN (and '\' as \\), cut to
    // `maxBytes` bytes of input with a note of the full size: safe to put in a log or on a terminal.
    static std::string EscapeForLog(std::string_view text, std::size_t maxBytes = 256);

    // The link handler's absolute path; empty when the system has none. Found once, on first use.
    static const std::string& openerPath();
    // Replaces the handler (tests use a fake one); an empty path restores the one found on the system.
    static void openerPath(std::string path);

    // Asks the player loop to stop after the current frame.
    static void Quit();
    static bool quitRequested();

    static bool isHeadless();
    static void headless(bool value);
    // "Linux", "Windows", "macOS", ...
    static std::string_view platform();

    // Restores the defaults (headless, no quit request, the system's link handler).
    static void Reset();
};

}  // namespace platform
