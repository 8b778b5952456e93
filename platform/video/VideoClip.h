#pragma once
// VideoClip: an authored video asset. The player model needs only its length; the frame rate turns a
// time into a frame number and the original path names the file a decoding backend would open (the
// null backend never reads it).
#include <cstdint>
#include <string>

#include "platform/core/DataAsset.h"

namespace platform {

class VideoClip : public DataAsset {
public:
    double length() const { return length_; }
    // Negative lengths are taken as 0.
    void length(double seconds) { length_ = seconds > 0.0 ? seconds : 0.0; }
    double frameRate() const { return frameRate_; }
    void frameRate(double fps) { frameRate_ = fps > 0.0 ? fps : 0.0; }
    // Whole frames in the clip (0 without a frame rate).
    std::int64_t frameCount() const;
    const std::string& originalPath() const { return originalPath_; }
    void originalPath(std::string path) { originalPath_ = std::move(path); }

    void Serialize(Archive& archive) override;

private:
    double length_ = 0.0;
    double frameRate_ = 30.0;
    std::string originalPath_;
};

}  // namespace platform
