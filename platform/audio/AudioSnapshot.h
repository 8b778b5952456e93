#pragma once
// What the main thread tells a sound backend once per frame: every playing or paused source with its
// clip, position and settings, and the global pause and volume. Handed over through a lock-free
// triple buffer: the main thread writes one buffer while the audio thread reads another, and neither
// ever waits for the other.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"

namespace platform {

struct VoiceSnapshot {
    std::uint64_t sourceId = 0;    // the source's instance id
    std::uint32_t playSerial = 0;  // changes when the source restarts or seeks
    std::shared_ptr<const AudioClipData> clip;
    double position = 0.0;  // in clip frames, as the model has it this frame
    float pitch = 1.0f;
    float volume = 1.0f;  // 0 when muted
    bool loop = false;
    bool paused = false;  // the source's own pause
    bool ignorePause = false;
};

struct AudioSnapshot {
    static constexpr int kMaxVoices = 64;
    std::array<VoiceSnapshot, kMaxVoices> voices;
    int voiceCount = 0;
    bool paused = false;
    float volume = 1.0f;
    std::int64_t frame = 0;
};

// Single writer (main thread), single reader (audio thread).
class SnapshotExchange {
public:
    // The buffer the writer may fill now.
    AudioSnapshot& back() { return buffers_[back_]; }
    // Makes the filled back buffer the newest one.
    void Publish() { back_ = ready_.exchange(back_ | kFresh, std::memory_order_acq_rel) & kIndex; }
    // The newest published buffer (the reader's own until its next call).
    const AudioSnapshot& Acquire() {
        if (ready_.load(std::memory_order_acquire) & kFresh)
            front_ = ready_.exchange(front_, std::memory_order_acq_rel) & kIndex;
        return buffers_[front_];
    }

private:
    static constexpr int kFresh = 4;
    static constexpr int kIndex = 3;
    std::array<AudioSnapshot, 3> buffers_;
    int back_ = 0;
    int front_ = 1;
    std::atomic<int> ready_{2};
};

}  // namespace platform
