#pragma once
// Navigator: wraps the navigation-mesh agent of its unit. It stops and resumes the agent without
// losing the configured speed, hands it destinations, and turns the agent's progress into two events:
// `onStart` when it starts moving and `onStopped` when it stops, each once per change.
//
// The agent counts as stopped when its speed is 0, it is flagged stopped, or its remaining distance is
// at most its stopping distance. `isMoving` follows the agent one update later: Stop and Resume change
// the agent, the next update notices.
#include "Game/BindableEvents.h"
#include "Game/ComponentDependencies.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/navigation/NavMeshAgent.h"

namespace Game::AI {

class Navigator : public platform::Behaviour {
public:
    void Update() override;

    // Only while moving: saves the agent's speed, sets it to 0 and flags the agent stopped.
    void Stop();
    // Only while not moving: gives the agent back the speed saved by the last Stop (if any Stop saved
    // one) and clears its stopped flag.
    void Resume();
    // Same as Resume.
    void Move();
    void SetDestination(const platform::Vector3& position);
    // The transform's current world position; a null transform is ignored.
    void SetDestination(platform::Transform* target);

    // The resolved agent (empty when the unit has none, which is an authoring error).
    platform::Ref<platform::NavMeshAgent> navMeshAgent() { return _navigator.Resolve(this); }
    bool isMoving() const { return isMoving_; }
    bool isStopped() const { return !isMoving_; }
    float lastSpeed() const { return lastSpeed_; }

    void Serialize(platform::Archive& archive) override;

    // Kept with the component; no operation consults it.
    bool canMove = true;
    NavMeshAgentDependency _navigator;
    VoidBindableEvent onStart;
    VoidBindableEvent onStopped;

protected:
    // Updates `isMoving` from the agent and raises the event of a change.
    void CheckForStartStop();

private:
    float lastSpeed_ = 0.0f;
    bool speedSaved_ = false;
    bool isMoving_ = false;
};

}  // namespace Game::AI
