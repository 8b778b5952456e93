#pragma once
// RagdollBehaviour: switches a body between animated and simulated.
//
// EnableRagdoll(active):
//  1. on its own object: a navigation agent and an animator are enabled exactly when not `active`; the
//     first collider is enabled when not `active` and a trigger when `active`;
//  2. every collider below it on an active object (not on its own object), in hierarchy order: enabled
//     when `active`, a trigger when not; a rigid body on that collider's object gets continuous
//     collision detection and is kinematic exactly when not `active`.
// So with `active` animation and navigation stop and the limbs become solid simulated bodies; without
// it the limbs are kinematic triggers and the root collider takes over again. Limbs on inactive objects
// are left alone. The bone references are kept for content; the switch does not read them.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace platform {
class GameObject;
}

namespace Game::Utility {

class RagdollBehaviour : public platform::Behaviour {
public:
    void EnableRagdoll() { EnableRagdoll(true); }
    void DisableRagdoll() { EnableRagdoll(false); }
    void EnableRagdoll(bool active);

    void Serialize(platform::Archive& archive) override;

    platform::Ref<platform::Transform> hips;
    platform::Ref<platform::Transform> head;
    platform::Ref<platform::Transform> neck;
    platform::Ref<platform::Transform> spine;
    platform::Ref<platform::Transform> leftHand;
    platform::Ref<platform::Transform> rightHand;
    platform::Ref<platform::Transform> leftFoot;
    platform::Ref<platform::Transform> rightFoot;

private:
    static void SwitchLimbs(const platform::GameObject& object, bool active);
};

}  // namespace Game::Utility
