#pragma once
// ReplayInputSource: plays an input file (a recording or an authored timeline) from its frame 0 at the
// first Fill. After the last entry the input stays as the file left it.
#include <filesystem>

#include "platform/input/ScriptedInputSource.h"

namespace platform {

class ReplayInputSource final : public InputSource {
public:
    // Throws InputFileError (file and JSON path) when the file is missing or malformed.
    explicit ReplayInputSource(const std::filesystem::path& file);

    void Fill(InputFrame& frame) override { player_.Fill(frame); }
    bool finished() const { return player_.frameIndex() >= length_; }
    std::int64_t frameIndex() const { return player_.frameIndex(); }
    std::int64_t length() const { return length_; }

private:
    ScriptedInputSource player_;
    std::int64_t length_;
};

}  // namespace platform
