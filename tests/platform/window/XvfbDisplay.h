#pragma once
// XvfbDisplay: a private X server for the window tests (a VirtualDisplay started on first use, stopped
// when the test process exits; parallel suites each get their own display number).
// Without an Xvfb binary it falls back to an existing DISPLAY; `ok` is false (with `message`) when
// neither is there.
#include <string>

namespace windowtest {

struct XvfbDisplay {
    bool ok = false;
    std::string message;
    static const XvfbDisplay& Get();
};

}  // namespace windowtest
