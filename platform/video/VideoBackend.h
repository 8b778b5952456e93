#pragma once
// VideoBackend: what turns the player model into pictures. The model (VideoPlayer) owns all playback
// state; a backend only says how long preparing a clip takes and is shown each frame while a clip
// plays. NullVideoBackend decodes nothing: preparation takes a fixed, configurable time of real time.
//
// VideoSystem is the engine system that holds the backend; without one in the engine, players use a
// shared null backend.
#include <memory>

#include "platform/core/Engine.h"

namespace platform {

class VideoClip;
class VideoPlayer;

class VideoBackend {
public:
    virtual ~VideoBackend() = default;
    // Seconds of real time needed to open `clip` and have its first frame ready.
    virtual double PreparationTime(const VideoClip& clip) = 0;
    // Called once per frame for each playing player, after its time advanced.
    virtual void PresentFrame(const VideoPlayer& /*player*/) {}
};

class NullVideoBackend final : public VideoBackend {
public:
    // 0: a prepared event on the frame after Prepare().
    explicit NullVideoBackend(double preparationTime = 0.0) : preparationTime_(preparationTime) {}
    double PreparationTime(const VideoClip&) override { return preparationTime_; }
    void preparationTime(double seconds) { preparationTime_ = seconds > 0.0 ? seconds : 0.0; }

private:
    double preparationTime_;
};

class VideoSystem final : public EngineSystem {
public:
    explicit VideoSystem(std::unique_ptr<VideoBackend> backend = std::make_unique<NullVideoBackend>())
        : backend_(std::move(backend)) {}
    VideoBackend& backend() { return *backend_; }
    void backend(std::unique_ptr<VideoBackend> backend) { backend_ = std::move(backend); }

    // The current engine's backend, or the shared null backend.
    static VideoBackend& CurrentBackend();

private:
    std::unique_ptr<VideoBackend> backend_;
};

}  // namespace platform
