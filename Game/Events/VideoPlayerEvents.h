#pragma once
// VideoPlayerEvents: relays the video player on its own scene object: `onVideoStart` each time
// playback starts (a resume after a pause included), `onVideoFinished` each time the clip reaches its
// end (every loop of a looping player).
//
// When created it takes the player of its object and asks it to prepare, so playback can start
// without a wait. It listens while enabled only. The player is required: an object without one gets
// a new, empty player (with a warning in the log), as the engine does for a required component, so
// the relay never runs without one.
#include "Game/BindableEvents.h"
#include "platform/core/Archive.h"
#include "platform/core/Behaviour.h"
#include "platform/core/CallbackList.h"
#include "platform/core/Ref.h"
#include "platform/video/VideoPlayer.h"

namespace Game::Events {

class VideoPlayerEvents : public platform::Behaviour {
public:
    // The player relayed; null before creation or once the player was destroyed.
    platform::VideoPlayer* videoPlayer() const { return videoPlayer_.get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Serialize(platform::Archive& archive) override;

    // Authored.
    VoidBindableEvent onVideoStart;
    VoidBindableEvent onVideoFinished;

private:
    void Unsubscribe();

    // Run-time.
    platform::Ref<platform::VideoPlayer> videoPlayer_;
    platform::Ref<platform::VideoPlayer> subscribed_;
    platform::CallbackToken startedToken_;
    platform::CallbackToken finishedToken_;
};

}  // namespace Game::Events
