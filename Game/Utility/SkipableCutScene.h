#pragma once
// SkipableCutScene: jumps the cutscene of the director on its own scene object to one second before
// its end, so the last second still plays and the cutscene ends normally.
//
// Skip never goes backwards (a cutscene already in its last second, or shorter than a second, keeps
// its place) and does nothing while the director is stopped (it would only move where the next Play
// starts). A paused cutscene resumes from the new time. Without a director nothing is skipped.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/sequencer/PlayableDirector.h"

namespace Game::Utility {

class SkipableCutScene : public platform::Behaviour {
public:
    static constexpr double timeCheckAccuracy = 1.0;

    void Awake() override;
    // Bindable.
    void Skip();

    platform::PlayableDirector* director() const { return director_.get(); }

private:
    platform::Ref<platform::PlayableDirector> director_;
};

}  // namespace Game::Utility
