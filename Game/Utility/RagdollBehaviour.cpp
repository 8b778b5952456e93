#include "Game/Utility/RagdollBehaviour.h"

#include "platform/animation/Animator.h"
#include "platform/core/Archive.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace Game::Utility {

void RagdollBehaviour::EnableRagdoll(bool active) {
    const platform::GameObject& self = gameObject();
    if (auto* agent = self.GetComponent<platform::NavMeshAgent>()) agent->enabled(!active);
    if (auto* animator = self.GetComponent<platform::Animator>()) animator->enabled(!active);
    if (auto* collider = self.GetComponent<platform::Collider>()) {
        collider->enabled(!active);
        collider->isTrigger(active);
    }
    for (std::size_t i = 0; i < self.childCount(); ++i) SwitchLimbs(self.childAt(i), active);
}

void RagdollBehaviour::SwitchLimbs(const platform::GameObject& object, bool active) {
    // An inactive object hides its whole subtree.
    if (!object.activeInHierarchy()) return;
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        auto* collider = dynamic_cast<platform::Collider*>(&object.componentAt(i));
        if (!collider || collider->destroyRequested()) continue;
        collider->enabled(active);
        collider->isTrigger(!active);
        if (auto* body = object.GetComponent<platform::Rigidbody>()) {
            body->collisionDetectionMode(platform::CollisionDetectionMode::Continuous);
            body->isKinematic(!active);
        }
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) SwitchLimbs(object.childAt(i), active);
}

void RagdollBehaviour::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("hips", hips);
    archive.Field("head", head);
    archive.Field("neck", neck);
    archive.Field("spine", spine);
    archive.Field("leftHand", leftHand);
    archive.Field("rightHand", rightHand);
    archive.Field("leftFoot", leftFoot);
    archive.Field("rightFoot", rightFoot);
}

}  // namespace Game::Utility
