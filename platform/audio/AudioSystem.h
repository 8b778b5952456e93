#pragma once
// AudioSystem: the sound model of one engine, plugged into the player loop with
//   engine.AddSystem<AudioSystem>();
// (add it before creating audio sources: a source joins the system of its engine when it wakes).
//
// At the start of each frame every source advances by the frame's real (unscaled) time, so headless
// runs on a manual clock play sounds exactly as long as they last. At the end of the frame the system
// publishes an AudioSnapshot of the playing sources for a sound backend. No device is opened unless
// the app asks for one (OpenSdlAudioOutput); the model works the same without it.
//
// Sources beyond AudioSnapshot::kMaxVoices in one frame are left out of the snapshot (they still
// advance). Per frame nothing is allocated once the source list has grown.
#include <memory>
#include <vector>

#include "platform/audio/AudioSnapshot.h"
#include "platform/core/Engine.h"

namespace platform {

class AudioSource;

// A sound device fed from the snapshots; closed when the system goes.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
};

class AudioSystem final : public EngineSystem {
public:
    AudioSystem();
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The current engine's audio system, or null.
    static AudioSystem* Current();

    void OnFrameStart() override;
    void OnEndFrame() override;

    bool paused() const { return paused_; }
    void paused(bool value) { paused_ = value; }
    float volume() const { return volume_; }
    void volume(float value);

    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    std::size_t sourceCount() const { return sources_.size(); }

    SnapshotExchange& snapshots() { return snapshots_; }
    // Takes the device that reads the snapshots (see SdlAudioOutput.h); null closes it.
    void output(std::unique_ptr<AudioOutput> device);
    bool hasOutput() const { return output_ != nullptr; }

private:
    std::vector<AudioSource*> sources_;
    bool paused_ = false;
    float volume_ = 1.0f;
    SnapshotExchange snapshots_;
    std::unique_ptr<AudioOutput> output_;
};

}  // namespace platform
