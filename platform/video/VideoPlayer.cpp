/*
 * Runs playback as a small state machine held in flags. Play either starts at once or leaves a
 * request that Update completes after preparation; Update then advances the time, handles the end
 * of the clip and shows the frame to the backend. Stop clears every flag, which is how disabling
 * and changing the clip reset the player.
 */
#include "platform/video/VideoPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/video/VideoBackend.h"

namespace platform {

void VideoPlayer::clip(Ref<VideoClip> value) {
    // Stopping first clears prepared_, so it can't carry over from the old clip to the new one.
    Stop();
    clip_ = value;
}

double VideoPlayer::length() const {
    const VideoClip* c = clip_.get();
    return c ? c->length() : 0.0;
}

std::int64_t VideoPlayer::frame() const {
    const VideoClip* c = clip_.get();
    if (!c || c->frameRate() <= 0.0) return 0;
    const std::int64_t last = std::max<std::int64_t>(c->frameCount() - 1, 0);
    // At time = length the product is one past the last index: 2 s at 30 fps gives 60, limited to
    // 59.
    return std::min(static_cast<std::int64_t>(std::floor(time_ * c->frameRate() + 1e-9)), last);
}

void VideoPlayer::time(double seconds) {
    time_ = std::clamp(seconds, 0.0, length());
}

void VideoPlayer::Prepare() {
    const VideoClip* c = clip_.get();
    if (!c || prepared_ || preparing_) return;
    preparing_ = true;
    prepareLeft_ = VideoSystem::CurrentBackend().PreparationTime(*c);
    prepareFrame_ = Time::frameCount();
}

void VideoPlayer::Play() {
    if (!clip_.get() || playing_) return;
    if (!prepared_) {
        playWhenPrepared_ = true;
        paused_ = false;
        Prepare();
        return;
    }
    StartPlayback();
}

void VideoPlayer::StartPlayback() {
    if (time_ >= length() && length() > 0.0) time_ = 0.0;  // played to the end: start over
    playing_ = true;
    paused_ = false;
    startFrame_ = Time::frameCount();
    started.Raise(*this);
}

void VideoPlayer::Pause() {
    if (playing_) {
        playing_ = false;
        paused_ = true;
    } else if (playWhenPrepared_) {
        playWhenPrepared_ = false;
        paused_ = true;
    }
}

void VideoPlayer::Stop() {
    preparing_ = prepared_ = playWhenPrepared_ = playing_ = paused_ = false;
    time_ = 0.0;
}

void VideoPlayer::OnEnable() {
    if (playOnAwake_) Play();
}

void VideoPlayer::OnDisable() {
    Stop();
}

void VideoPlayer::Update() {
    const std::int64_t frameNow = Time::frameCount();
    if (preparing_) {
        // The frame that called Prepare is skipped, because its delta covers time from before the
        // call.
        if (frameNow > prepareFrame_) prepareLeft_ -= Time::unscaledDeltaTime();
        if (frameNow > prepareFrame_ && prepareLeft_ <= 0.0) {
            preparing_ = false;
            prepared_ = true;
            prepareCompleted.Raise(*this);
            // A prepareCompleted listener may have called Stop, Pause or changed the clip, so both
            // flags are read again after the event.
            if (prepared_ && playWhenPrepared_) {
                playWhenPrepared_ = false;
                StartPlayback();
            }
        }
        return;
    }
    if (!playing_ || frameNow <= startFrame_) return;
    const float dt = timeUpdateMode_ == VideoTimeUpdateMode::UnscaledGameTime ? Time::unscaledDeltaTime()
                                                                              : Time::deltaTime();
    Advance(static_cast<double>(dt) * playbackSpeed_);
    // Advance may have ended playback, or its listener stopped it, so the frame is shown only if
    // still playing.
    if (playing_) VideoSystem::CurrentBackend().PresentFrame(*this);
}

void VideoPlayer::Advance(double seconds) {
    const double len = length();
    time_ += seconds;
    if (time_ < len) return;
    if (isLooping_) {
        // Keeps the overshoot: 9.9 s plus 0.3 s in a 10 s clip continues at 0.2 s. A zero length
        // skips fmod, which would return NaN.
        time_ = len > 0.0 ? std::fmod(time_, len) : 0.0;
    } else {
        time_ = len;
        playing_ = false;
    }
    loopPointReached.Raise(*this);
}

void VideoPlayer::Serialize(Archive& ar) {
    Behaviour::Serialize(ar);
    ar.Field("clip", clip_);
    ar.Field("playOnAwake", playOnAwake_);
    ar.Field("isLooping", isLooping_);
    ar.Field("playbackSpeed", playbackSpeed_, FieldRange::AtLeast(0.0));
    ar.Field("timeUpdateMode", timeUpdateMode_);
}

}  // namespace platform
