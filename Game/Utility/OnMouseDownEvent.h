#pragma once
// OnMouseDownEvent: fires `onMousDown` when its object's collider is tapped or clicked: in a frame in
// which the pointer went down, the ray through the pointer from the main camera (its culling mask, up to
// its far plane; not the "Ignore Raycast" layer) meets a collider of this object first. Triggers count as the
// physics default says. Without a main camera, or on an object without a collider, nothing fires.
#include "Game/BindableEvents.h"
#include "platform/core/Behaviour.h"

namespace Game::Utility {

class OnMouseDownEvent : public platform::Behaviour {
public:
    void Update() override;

    void Serialize(platform::Archive& archive) override;

    VoidBindableEvent onMousDown;
};

}  // namespace Game::Utility
