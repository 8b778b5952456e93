/*
 * Reads two input axes each frame and turns them into torque on a rigid body cached from the same
 * object. The cached reference is looked up again whenever it is empty, so Awake finding no body
 * is not final.
 */
#include "Game/Custom/PlayerController.h"

#include "platform/core/Archive.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

void PlayerController::Awake() {
    body_ = GetComponent<platform::Rigidbody>();
}

void PlayerController::Update() {
    platform::Rigidbody* body = body_.get();
    if (!body) {
        // A body added after creation is still picked up.
        body_ = GetComponent<platform::Rigidbody>();
        body = body_.get();
        if (!body) return;
    }
    const float h = platform::Input::GetAxis("Horizontal");
    const float v = platform::Input::GetAxis("Vertical");
    // With Speed 10, a full Horizontal axis and a 0.02 s frame, the torque is (0.2, 0, 0).
    body->AddTorque(platform::Vector3(h, 0.0f, v) * Speed * platform::Time::deltaTime());
}

void PlayerController::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("Speed", Speed);
}
