/*
 * Passes commands to the navigation agent and derives the movement events by polling it. Stop and
 * Resume write to the agent but leave isMoving_ alone; CheckForStartStop alone changes that flag,
 * so derived classes that override Update must call it themselves.
 */
#include "Game/AI/Navigator.h"

#include "platform/core/Archive.h"
#include "platform/core/Transform.h"

namespace Game::AI {

void Navigator::Update() {
    CheckForStartStop();
}

void Navigator::CheckForStartStop() {
    const platform::NavMeshAgent& agent = *navMeshAgent();
    // The distance test is inclusive: 0.5 remaining with a stopping distance of 0.5 counts as
    // stopped.
    const bool stopped =
        agent.speed() == 0.0f || agent.isStopped() || agent.remainingDistance() <= agent.stoppingDistance();
    // The flag changes before the event is raised, so a listener that reads isMoving sees the new
    // state.
    if (stopped && isMoving_) {
        isMoving_ = false;
        onStopped.Invoke();
    } else if (!stopped && !isMoving_) {
        isMoving_ = true;
        onStart.Invoke();
    }
}

void Navigator::Stop() {
    if (!isMoving_) return;
    platform::NavMeshAgent& agent = *navMeshAgent();
    lastSpeed_ = agent.speed();
    speedSaved_ = true;
    agent.speed(0.0f);
    agent.isStopped(true);
}

void Navigator::Resume() {
    if (isMoving_) return;
    platform::NavMeshAgent& agent = *navMeshAgent();
    // Without a saved speed, lastSpeed_ is still its initial 0, and writing that would keep the
    // agent counted as stopped.
    if (speedSaved_) agent.speed(lastSpeed_);
    agent.isStopped(false);
}

void Navigator::Move() {
    Resume();
}

void Navigator::SetDestination(const platform::Vector3& position) {
    navMeshAgent()->SetDestination(position);
}

void Navigator::SetDestination(platform::Transform* target) {
    if (target) SetDestination(target->position());
}

void Navigator::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("canMove", canMove);
    archive.Field("_navigator", _navigator);
    archive.Field("onStart", onStart);
    archive.Field("onStopped", onStopped);
}

}  // namespace Game::AI
