#pragma once
#include "platform/input/InputFrame.h"

namespace platform {

// The seam every input producer plugs into: scripted timelines, recorders, replays and (later) the
// window backend. Fill is called once per frame at the input step with a cleared frame and writes
// the complete raw input of that frame.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void Fill(InputFrame& frame) = 0;
};

}  // namespace platform
