#pragma once
// FakeLoadingTrigger: starts the first FakeLoadingScreen of the loaded scenes and passes its start and
// finish on to its own events. Without a FakeLoadingScreen (an authoring error) nothing starts.
#include "Game/BindableEvents.h"
#include "platform/core/Archive.h"
#include "platform/core/Behaviour.h"

namespace Game::Extras::FakeLoading {

class FakeLoadingTrigger : public platform::Behaviour {
public:
    // Bindable.
    void Trigger();

    void Serialize(platform::Archive& archive) override;

    VoidBindableEvent onStart;
    VoidBindableEvent onFinish;
};

}  // namespace Game::Extras::FakeLoading
