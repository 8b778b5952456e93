/*
 * Finds or adds the video player in Awake, then hooks two of its callback lists while enabled and
 * forwards each raise to a bindable event. Awake must come before OnEnable, which subscribes to
 * nothing while videoPlayer_ is null. The tokens belong to the player held in subscribed_, so
 * these three fields are set and cleared together.
 */
#include "Game/Events/VideoPlayerEvents.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace Game::Events {

using platform::VideoPlayer;

void VideoPlayerEvents::Awake() {
    VideoPlayer* player = GetComponent<VideoPlayer>();
    if (!player) {
        platform::Log::Warning(
            "VideoPlayerEvents needs a VideoPlayer on the same object; an empty one was added to " +
                gameObject().path(),
            this);
        player = &gameObject().AddComponent<VideoPlayer>();
    }
    videoPlayer_ = player;
    player->Prepare();
}

void VideoPlayerEvents::OnEnable() {
    // Drops earlier subscriptions first, so a repeated enable cannot relay one raise twice.
    Unsubscribe();
    VideoPlayer* player = videoPlayer_.get();
    if (!player) return;
    subscribed_ = player;
    // The handlers check that this relay still exists: a raise in progress may outlive it.
    const platform::Ref<VideoPlayerEvents> self(this);
    startedToken_ = player->started.Subscribe([self](VideoPlayer&) {
        if (VideoPlayerEvents* relay = self.get()) relay->onVideoStart.Invoke();
    });
    finishedToken_ = player->loopPointReached.Subscribe([self](VideoPlayer&) {
        if (VideoPlayerEvents* relay = self.get()) relay->onVideoFinished.Invoke();
    });
}

void VideoPlayerEvents::OnDisable() {
    Unsubscribe();
}

void VideoPlayerEvents::Unsubscribe() {
    // Null when nothing was subscribed or the player has been destroyed; then only the fields need
    // resetting.
    if (VideoPlayer* player = subscribed_.get()) {
        player->started.Unsubscribe(startedToken_);
        player->loopPointReached.Unsubscribe(finishedToken_);
    }
    subscribed_.reset();
    startedToken_ = {};
    finishedToken_ = {};
}

void VideoPlayerEvents::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("onVideoStart", onVideoStart);
    archive.Field("onVideoFinished", onVideoFinished);
}

}  // namespace Game::Events
