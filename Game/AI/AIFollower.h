#pragma once
// AIFollower: a navigator that keeps heading for a target transform, at an offset expressed in the
// target's own space (its position, rotation and scale apply), re-aiming every frame so that it keeps
// up with a moving target and the offset turns with it. Without a target it only tracks its state.
#include "Game/AI/Navigator.h"
#include "Game/References.h"

namespace Game::AI {

class AIFollower : public Navigator {
public:
    void Update() override;

    // Sets the destination from `_target` and `_offSet`; does nothing without a target.
    void Follow();
    // Makes `_target` a plain reference to exactly `target` (a link to a variable asset is dropped),
    // then Follow().
    void Follow(platform::Transform* target);

    void Serialize(platform::Archive& archive) override;

    TransformReference _target;
    Vector3Reference _offSet;

private:
    platform::Transform* target() const;
};

}  // namespace Game::AI
