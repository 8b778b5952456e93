#pragma once
// Where the game keeps its preference store: "$XDG_DATA_HOME/dronestrike/prefs.db" when XDG_DATA_HOME
// is an absolute path (relative values are ignored, as the XDG rules ask), else
// "$HOME/.local/share/dronestrike/prefs.db" (HOME, else the user's home from the password database).
// PrefsStore::Open creates the folder.
#include <string>
#include <string_view>

namespace platform {

// The default store path; empty when no home folder can be found.
std::string DefaultPrefsPath();
// The store path for a `--prefs PATH` option: the given path as written, or the default when empty.
std::string ResolvePrefsPath(std::string_view commandLinePath);

}  // namespace platform
