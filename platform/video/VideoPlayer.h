#pragma once
// VideoPlayer: plays a VideoClip on the engine's frame loop. No pictures are produced by the model; a
// backend (VideoSystem) shows them.
//
//   Prepare()  opens the clip; `prepareCompleted` is raised when it is ready, never inside the call
//              (at the earliest on the next frame), after the backend's preparation time of real time.
//   Play()     prepares first when needed, then starts: `started` is raised each time playback starts,
//              including a resume after Pause(). Playing again after the end starts from 0.
//   Pause()    keeps the time; a Play() still waiting for preparation becomes "prepared and paused".
//   Stop()     stops, rewinds to 0 and releases the prepared clip (isPrepared is false again).
//   End of the clip: `loopPointReached` is raised; a looping player wraps its time and goes on, any
//              other one stops on the last frame (time = length, isPlaying false).
//
// Time advances in the player's Update, from the frame after playback started, by the scaled frame time
// (GameTime) or the real one (UnscaledGameTime), times playbackSpeed. A frame that passes the end of a
// looping clip more than once raises `loopPointReached` once. A clip of length 0 ends on the first frame
// after it starts (a looping one raises `loopPointReached` every frame, with time at 0).
//
// playOnAwake plays when the component is enabled; disabling the component stops it. Without a clip,
// Prepare and Play do nothing. Callbacks see the new state: a listener may call Play, Stop or change
// the clip. Update allocates nothing.
#include <cstdint>
#include <span>

#include "platform/core/Archive.h"
#include "platform/core/Behaviour.h"
#include "platform/core/CallbackList.h"
#include "platform/core/Ref.h"
#include "platform/video/VideoClip.h"

namespace platform {

enum class VideoTimeUpdateMode : std::int32_t { GameTime = 0, UnscaledGameTime = 1 };

inline std::span<const EnumEntry> EnumEntries(VideoTimeUpdateMode*) {
    static constexpr EnumEntry e[] = {{"GameTime", 0}, {"UnscaledGameTime", 1}};
    return e;
}

class VideoPlayer : public Behaviour {
public:
    const Ref<VideoClip>& clip() const { return clip_; }
    // Changing the clip stops playback and drops the prepared one.
    void clip(Ref<VideoClip> value);
    bool playOnAwake() const { return playOnAwake_; }
    void playOnAwake(bool value) { playOnAwake_ = value; }
    bool isLooping() const { return isLooping_; }
    void isLooping(bool value) { isLooping_ = value; }
    float playbackSpeed() const { return playbackSpeed_; }
    // Negative speeds are taken as 0.
    void playbackSpeed(float value) { playbackSpeed_ = value > 0.0f ? value : 0.0f; }
    VideoTimeUpdateMode timeUpdateMode() const { return timeUpdateMode_; }
    void timeUpdateMode(VideoTimeUpdateMode mode) { timeUpdateMode_ = mode; }

    // Seconds into the clip. Setting it seeks, clamped to [0, length].
    double time() const { return time_; }
    void time(double seconds);
    // The frame shown at `time` (0 without a clip or frame rate).
    std::int64_t frame() const;
    // The clip's length, 0 without a clip.
    double length() const;
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    bool isPrepared() const { return prepared_; }

    void Prepare();
    void Play();
    void Pause();
    void Stop();

    // Raised with this player.
    CallbackList<VideoPlayer&> prepareCompleted;
    CallbackList<VideoPlayer&> started;
    CallbackList<VideoPlayer&> loopPointReached;

    void Serialize(Archive& archive) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void StartPlayback();
    void Advance(double seconds);

    Ref<VideoClip> clip_;
    bool playOnAwake_ = true;
    bool isLooping_ = false;
    float playbackSpeed_ = 1.0f;
    VideoTimeUpdateMode timeUpdateMode_ = VideoTimeUpdateMode::GameTime;

    double time_ = 0.0;
    double prepareLeft_ = 0.0;
    std::int64_t prepareFrame_ = 0;
    std::int64_t startFrame_ = 0;
    bool preparing_ = false;
    bool prepared_ = false;
    bool playWhenPrepared_ = false;
    bool playing_ = false;
    bool paused_ = false;
};

}  // namespace platform
