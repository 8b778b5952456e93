#pragma once
// VirtualDisplay: a private X server (Xvfb) for tests, benchmarks and screenshots on machines without a
// display. Start picks a free display number itself (Xvfb's -displayfd, so parallel runs never
// collide), points DISPLAY at it, selects SDL's X11 driver and asks Mesa for its software renderer;
// the server stops when the object goes. The server runs with -noreset, so windows may close and
// open again on it.
#include <memory>
#include <string>

namespace platform {

class VirtualDisplay {
public:
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // Null (with `error`) when there is no Xvfb binary or it does not come up within a few seconds.
    static std::unique_ptr<VirtualDisplay> Start(int width, int height, std::string& error);
    // ":N", as DISPLAY reads.
    const std::string& name() const { return name_; }

private:
    VirtualDisplay(int pid, std::string name) : pid_(pid), name_(std::move(name)) {}
    int pid_;
    std::string name_;
};

}  // namespace platform
