#include "XvfbDisplay.h"

#include <dlfcn.h>

#include <cstdlib>
#include <memory>

#include "platform/window/VirtualDisplay.h"

namespace windowtest {
namespace {

// SDL loads the X and GL libraries at run time and unloads them when its video subsystem stops; Mesa
// and D-Bus keep a few process-lifetime allocations in them. Pinning the libraries keeps those
// attributable, so the leak checker's suppressions below can name them.
void PinWindowLibraries() {
    for (const char* lib :
         {"libX11.so.6", "libXext.so.6", "libXcursor.so.1", "libXi.so.6", "libXrandr.so.2", "libXss.so.1",
          "libXfixes.so.3", "libdbus-1.so.3", "libGL.so.1", "libGLX_mesa.so.0", "libGLX.so.0",
          "libglapi.so.0", "libLLVM-15.so.1", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        ::dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
}

struct Server {
    Server() {
        PinWindowLibraries();
        std::string why;
        display = platform::VirtualDisplay::Start(1280, 720, why);
        if (display) {
            state.ok = true;
            return;
        }
        // No Xvfb: a display of the machine's own will do.
        const char* existing = std::getenv("DISPLAY");
        state.ok = existing && *existing;
        state.message = "no private X server (" + why + ") and no DISPLAY";
        if (state.ok) ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    }
    std::unique_ptr<platform::VirtualDisplay> display;
    XvfbDisplay state;
};

}  // namespace

const XvfbDisplay& XvfbDisplay::Get() {
    static Server server;
    return server.state;
}

}  // namespace windowtest

// Allocations the X, D-Bus and Mesa libraries keep for the life of the process.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libX11.so\nleak:libdbus-1.so\nleak:swrast_dri.so\nleak:libGLX_mesa.so\nleak:libGLX.so\n"
           "leak:libglapi.so\nleak:libLLVM-15.so\nleak:libxcb.so\n";
}
