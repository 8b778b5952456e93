#pragma once
// OnBecameInvisibleEvent: fires `onTrue` whenever its object's renderer stops being visible to every
// camera (the render system's visibility notice). `minmumDistance` and `from` are kept for content and
// not consulted: the event fires on every loss of visibility. A renderer that is disabled goes out of
// view without a notice, so it does not fire.
#include "Game/BindableEvents.h"
#include "Game/Optional.h"
#include "Game/References.h"
#include "platform/core/Behaviour.h"
#include "platform/render/Renderer.h"

namespace Game::Utility {

class OnBecameInvisibleEvent : public platform::Behaviour, public platform::VisibilityListener {
public:
    void OnBecameInvisible() override { onTrue.Invoke(); }

    void Serialize(platform::Archive& archive) override;

    OptionalFloat minmumDistance{true, 100.0f};
    TransformReference from;
    VoidBindableEvent onTrue;
};

}  // namespace Game::Utility
