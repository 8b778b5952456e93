#pragma once
// SquadCommander: walks a squad along an authored path of waypoints, one after another, halting while
// its TargetSearcher sees a target and moving on when it sees none. A waypoint counts as reached when
// the navigator's remaining distance is at most its stopping distance; at the last waypoint the squad
// keeps following it. It never goes back and never loops.
//
// Choices for bad input:
// - An empty path: the commander warns once before its first frame and keeps the squad halted.
// - A missing waypoint entry is followed as "no target" (the follower keeps its last destination).
// - Without a searcher the squad never halts for targets; without a follower nothing moves.
#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace Game::AI {
class AIFollower;
class TargetSearcher;
}  // namespace Game::AI

namespace Game::Custom {

class SquadCommander : public platform::Behaviour {
public:
    void Start() override;
    void Update() override { HandleMovement(); }

    // Bindable: one step of the walk (halt or resume, then advance when the waypoint is reached).
    void HandleMovement();

    // The authoring tool's reset: sets the searcher and the follower to with the first ones on this
    // object or its children.
    void Reset();

    void Serialize(platform::Archive& archive) override;

    platform::Ref<AI::TargetSearcher> searcher;
    platform::Ref<AI::AIFollower> follower;
    std::vector<platform::Ref<platform::Transform>> path;

    // Run time.
    std::int32_t currentTargetPoint = 0;
};

}  // namespace Game::Custom
