/*
 * Holds process-wide application state and hands links to the desktop. OpenURL first checks the
 * address, then stops with a log line in headless mode, and otherwise finds the handler program
 * and starts it detached from the game. Text from links is escaped before it is logged. The quit
 * flag, headless flag and handler override are plain globals without locking, and Reset puts them
 * back to their starting values.
 */
#include "platform/core/Application.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/core/Log.h"

extern char** environ;

namespace platform {

namespace {
bool g_quit = false;
// Headless is the starting state, so no link handler is started until headless(false) is called.
bool g_headless = true;
std::string g_openerOverride;

// The prefix must be given in lower case, because only the characters of s are lowered.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A mailto header field name, percent-decoded and lower-cased; false when an escape is malformed.
bool DecodeFieldName(std::string_view raw, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < raw.size(); ++i) {
        char c = raw[i];
        if (c == '%') {
            // Two characters must follow the percent sign, so a name ending in "%6" is malformed.
            if (i + 2 >= raw.size()) return false;
            const int hi = HexDigit(raw[i + 1]);
            const int lo = HexDigit(raw[i + 2]);
            if (hi < 0 || lo < 0) return false;
            // For "%62" this gives 6 * 16 + 2 = 98, the letter b, so "%62cc" is read as "bcc".
            c = static_cast<char>(hi * 16 + lo);
            i += 2;
        }
        out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return true;
}

// The first executable among the system's usual places for the desktop's link handler.
std::string FindSystemOpener() {
#if defined(__APPLE__)
    constexpr std::array<const char*, 1> candidates{"/usr/bin/open"};
#else
    constexpr std::array<const char*, 3> candidates{"/usr/bin/xdg-open", "/usr/local/bin/xdg-open",
                                                    "/bin/xdg-open"};
#endif
    for (const char* path : candidates)
        if (access(path, X_OK) == 0) return path;
    return {};
}

// Starts `program url` in a new session through an intermediate child that exits at once, and waits
// for that child: the handler is adopted by init, so nothing is left for the game to reap. Returns 0
// once the handler's program has been executed, else the errno of what failed.
int StartDetached(const std::string& program, std::string_view url) {
    // execve needs writable, null-terminated strings, which a string_view does not promise. The
    // copies are made before fork because the child must not allocate memory.
    std::string path = program;
    std::string arg(url);
    char* argv[] = {path.data(), arg.data(), nullptr};
    int report[2];  // the handler writes errno here if exec fails; exec closes it on success
    if (pipe2(report, O_CLOEXEC) != 0) return errno;
    const pid_t child = fork();
    if (child < 0) {
        const int error = errno;
        close(report[0]);
        close(report[1]);
        return error;
    }
    if (child == 0) {
        // Only async-signal-safe calls from here on: the game has other threads.
        close(report[0]);
        const pid_t handler = fork();
        if (handler != 0) {
            // A failed second fork is reported through the same pipe as a failed exec, so the
            // parent handles both alike.
            if (handler < 0) {
                const int error = errno;
                (void)!write(report[1], &error, sizeof error);
            }
            // _exit skips the exit handlers and stream buffers inherited from the game, which must
            // not run or be flushed twice.
            _exit(0);
        }
        setsid();  // Ctrl-C on the game's terminal is not the handler's business
        execve(argv[0], argv, environ);
        const int error = errno;
        (void)!write(report[1], &error, sizeof error);
        _exit(127);
    }
    // The parent must drop its own write end, or the read below would never see the end of the
    // pipe and would block after a successful start.
    close(report[1]);
    int status = 0;
    // A signal can interrupt the wait, which is then repeated so that the child is still reaped.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got = 0;
    do {
        got = read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    close(report[0]);
    // A whole int is the errno of a failed step, such as ENOENT for a missing program. End of file
    // without data means that exec closed the pipe.
    return got == static_cast<ssize_t>(sizeof error) ? error : 0;
}
}  // namespace

// Looks at field names only, after decoding, and not at their values. "subject=Hi&cc=x" passes,
// while "subject=Hi&other=x" fails on its second field.
bool Application::IsSafeMailtoQuery(std::string_view query) {
    static constexpr std::array<std::string_view, 5> allowed{"to", "cc", "bcc", "subject", "body"};
    std::string name;
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view field = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
        // Empty fields, as in "a&&b" or after a trailing '&', are skipped.
        if (field.empty()) continue;
        // Without '=' the whole field counts as the name.
        if (!DecodeFieldName(field.substr(0, field.find('=')), name)) return false;
        bool known = false;
        for (std::string_view a : allowed) known = known || name == a;
        if (!known) return false;
    }
    return true;
}

bool Application::IsOpenableUrl(std::string_view url) {
    if (url.empty() || url.size() > 2048) return false;
    for (char ch : url) {
        auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7F) return false;  // no spaces or control characters
    }
    if (StartsWithNoCase(url, "https://") || StartsWithNoCase(url, "http://")) {
        // Something other than another slash must follow the two slashes, so an address with an
        // empty host is refused.
        std::string_view rest = url.substr(url.find("//") + 2);
        return !rest.empty() && rest.front() != '/';
    }
    // "mailto:" alone is 7 characters long, so a longer text is needed to name anything.
    if (!StartsWithNoCase(url, "mailto:") || url.size() <= 7) return false;
    const std::size_t q = url.find('?');
    return q == std::string_view::npos || IsSafeMailtoQuery(url.substr(q + 1));
}

std::string Application::EscapeForLog(std::string_view text, std::size_t maxBytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    const std::string_view shown = text.substr(0, maxBytes);
    std::string out;
    out.reserve(shown.size() + 16);
    for (char ch : shown) {
        const auto c = static_cast<unsigned char>(ch);
        // Doubling the backslash keeps a literal one apart from an escape made here. A line break,
        // byte 0x0A, comes out as \x0a and can't start a new log line.
        if (c == '\\') {
            out += "\\\\";
        } else if (c >= 0x20 && c < 0x7F) {
            out += ch;
        } else {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    // The limit counts input bytes, and a shortened text ends with its full size.
    if (shown.size() < text.size()) out += fmt::format("... ({} bytes)", text.size());
    return out;
}

const std::string& Application::openerPath() {
    // The search runs once, on the first call, and its result is kept for the whole run; an
    // override still takes effect at any time.
    static const std::string system = FindSystemOpener();
    return g_openerOverride.empty() ? system : g_openerOverride;
}

void Application::openerPath(std::string path) {
    g_openerOverride = std::move(path);
}

bool Application::OpenURL(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning(
            fmt::format("Refused to open a link that is not a plain http, https or mailto address: '{}'",
                        EscapeForLog(url)));
        return false;
    }
    if (g_headless) {
        Log::Info(fmt::format("Open link (headless, not opened): {}", EscapeForLog(url)));
        // Counts as success although nothing was started, so callers behave the same with or
        // without a desktop.
        return true;
    }
    const std::string& opener = openerPath();
    if (opener.empty()) {
        Log::Warning(fmt::format("No link handler (xdg-open) on this system to open {}", EscapeForLog(url)));
        return false;
    }
    // Zero means that the handler program was started, not that it managed to show the link.
    if (const int error = StartDetached(opener, url); error != 0) {
        Log::Warning(fmt::format("Could not start the link handler {} for {}: {}", opener, EscapeForLog(url),
                                 std::strerror(error)));
        return false;
    }
    return true;
}

void Application::Quit() {
    // Only sets a flag; the program ends when the code that polls quitRequested acts on it.
    g_quit = true;
}
bool Application::quitRequested() {
    return g_quit;
}
bool Application::isHeadless() {
    return g_headless;
}
void Application::headless(bool value) {
    g_headless = value;
}

std::string_view Application::platform() {
#if defined(__linux__)
    return "Linux";
#elif defined(__APPLE__)
    return "macOS";
#elif defined(_WIN32)
    return "Windows";
#else
    return "Unknown";
#endif
}

void Application::Reset() {
    g_quit = false;
    g_headless = true;
    g_openerOverride.clear();
}

}  // namespace platform
