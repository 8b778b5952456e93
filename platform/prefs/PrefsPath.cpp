/*
 * Builds the path of the preference file as text, without creating or opening anything: an
 * explicit path wins, then XDG_DATA_HOME, then the home folder.
 */
#include "platform/prefs/PrefsPath.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace platform {

namespace {

std::string HomeFolder() {
    // A variable that is set but empty counts as unset, so the lookup moves on.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir && *user->pw_dir)
        return user->pw_dir;
    return {};
}

}  // namespace

std::string DefaultPrefsPath() {
    namespace fs = std::filesystem;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return (fs::path(xdg) / "dronestrike" / "prefs.db").string();
    const std::string home = HomeFolder();
    // An empty home would otherwise give the relative path ".local/share/dronestrike/prefs.db",
    // which depends on the working directory.
    if (home.empty()) return {};
    return (fs::path(home) / ".local" / "share" / "dronestrike" / "prefs.db").string();
}

std::string ResolvePrefsPath(std::string_view commandLinePath) {
    return commandLinePath.empty() ? DefaultPrefsPath() : std::string(commandLinePath);
}

}  // namespace platform
