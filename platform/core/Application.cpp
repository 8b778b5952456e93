#include "platform/core/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/core/Log.h"

extern char** environ;

namespace platform {

namespace {
bool g_quit = false;
bool g_headless = true;

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}
}  // namespace

bool Application::IsOpenableUrl(std::string_view url) {
    if (url.empty() || url.size() > 2048) return false;
    for (char ch : url) {
        auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7F) return false;  // no spaces or control characters
    }
    if (StartsWithNoCase(url, "https://") || StartsWithNoCase(url, "http://")) {
        std::string_view rest = url.substr(url.find("//") + 2);
        return !rest.empty() && rest.front() != '/';
    }
    return StartsWithNoCase(url, "mailto:") && url.size() > 7;
}

bool Application::OpenURL(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning(fmt::format("Refused to open a link that is not an http, https or mailto address: '{}'", url));
        return false;
    }
    if (g_headless) {
        Log::Info(fmt::format("Open link (headless, not opened): {}", url));
        return true;
    }
    // Started directly with an argument vector: the link is never seen by a shell.
    std::string target(url);
    char program[] = "xdg-open";
    char* argv[] = {program, target.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        Log::Warning(fmt::format("Could not start the link handler for {}", url));
        return false;
    }
    return true;
}

void Application::Quit() { g_quit = true; }
bool Application::quitRequested() { return g_quit; }
bool Application::isHeadless() { return g_headless; }
void Application::headless(bool value) { g_headless = value; }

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
}

}  // namespace platform
