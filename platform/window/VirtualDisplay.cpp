/*
 * Starts an Xvfb process and points this process's environment at it. Start finds the binary,
 * spawns it with one end of a pipe, reads the chosen display number from the other end and hands
 * back an object that owns the process; its destructor stops it. SDL and Mesa read the variables
 * when they start up, so Start has to run before them.
 */
#include "platform/window/VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

extern char** environ;

namespace platform {
namespace {

std::string FindInPath(const char* name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (dir.empty()) continue;
        const std::filesystem::path candidate = std::filesystem::path(dir) / name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
}

}  // namespace

VirtualDisplay::~VirtualDisplay() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
}

std::unique_ptr<VirtualDisplay> VirtualDisplay::Start(int width, int height, std::string& error) {
    const std::string xvfb = FindInPath("Xvfb");
    if (xvfb.empty()) {
        error = "there is no Xvfb binary on the PATH";
        return nullptr;
    }
    int fds[2];
    if (::pipe(fds) != 0) {
        error = "no pipe for Xvfb's display number";
        return nullptr;
    }
    // Each size that is not positive falls back on its own: width 0 and height 600 give
    // 1280x600x24.
    const std::string screen =
        std::to_string(width > 0 ? width : 1280) + "x" + std::to_string(height > 0 ? height : 720) + "x24";
    std::vector<std::string> args = {
        xvfb, "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten", "tcp", "-noreset"};
    // These pointers lead into the strings of args, which must stay unchanged until the spawn; the
    // list ends with a null.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, xvfb.c_str(), &actions, nullptr, argv.data(), environ);
    // The parent then closes its write end too, so that a server that dies early ends the read
    // below instead of leaving it to time out.
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (rc != 0) {
        ::close(fds[0]);
        error = "Xvfb cannot be started";
        return nullptr;
    }
    // Xvfb writes the display number it chose once it accepts connections.
    std::string number;
    // Reads byte by byte up to the newline, waiting at most 15 seconds for each; "99" makes the
    // name ":99".
    pollfd p{fds[0], POLLIN, 0};
    while (::poll(&p, 1, 15000) > 0) {
        char c;
        if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    ::close(fds[0]);
    std::unique_ptr<VirtualDisplay> display(new VirtualDisplay(pid, ":" + number));
    if (number.empty()) {
        error = "Xvfb started but reported no display";
        return nullptr;  // stops the server
    }
    ::setenv("DISPLAY", display->name_.c_str(), 1);
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    ::unsetenv("WAYLAND_DISPLAY");
    return display;
}

}  // namespace platform
