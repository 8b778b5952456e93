#pragma once
// PlayerController: a rolling body driven by the keyboard / joystick. Every frame it adds the torque
// (Horizontal, 0, Vertical) x Speed x the scaled frame time to the rigid body on its own object (none:
// nothing happens).
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/physics/Rigidbody.h"

class PlayerController : public platform::Behaviour {
public:
    void Awake() override;
    void Update() override;

    void Serialize(platform::Archive& archive) override;

    float Speed = 0.0f;

private:
    platform::Ref<platform::Rigidbody> body_;
};
