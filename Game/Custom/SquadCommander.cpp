/*
 * Moves a squad by giving its follower one waypoint at a time, with the current index as the only
 * progress kept. Start issues the first waypoint; after that each step first halts or resumes the
 * follower and then checks whether to issue the next one.
 */
#include "Game/Custom/SquadCommander.h"

#include "Game/AI/AIFollower.h"
#include "Game/AI/TargetSearcher.h"
#include "platform/core/Archive.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavMeshAgent.h"

namespace Game::Custom {

void SquadCommander::Start() {
    if (path.empty()) {
        platform::Log::Warningf("SquadCommander '{}' has an empty path: the squad stays where it is",
                                gameObject().name());
        return;
    }
    if (AI::AIFollower* f = follower.get()) f->Follow(path[0].get());
}

void SquadCommander::HandleMovement() {
    AI::AIFollower* f = follower.get();
    if (!f) return;
    const std::size_t count = path.size();
    const bool pastEnd = currentTargetPoint < 0 || static_cast<std::size_t>(currentTargetPoint) >= count;
    const AI::TargetSearcher* s = searcher.get();
    // Stop and Resume are called only when the moving state has to change, not on every frame.
    if ((s && s->isAnyTargetInRange()) || pastEnd) {
        if (f->isMoving()) f->Stop();
    } else if (!f->isMoving()) {
        f->Resume();
    }

    platform::NavMeshAgent* agent = f->navMeshAgent().get();
    if (!agent || agent->remainingDistance() > agent->stoppingDistance()) return;
    // Keeps the index on the last waypoint: with 3 points, index 2 gives 3 >= 3 and returns. For
    // -1 the unsigned sum wraps to 0, so the separate negative test is needed.
    if (static_cast<std::size_t>(currentTargetPoint) + 1 >= count || currentTargetPoint < 0) return;
    ++currentTargetPoint;
    f->Follow(path[static_cast<std::size_t>(currentTargetPoint)].get());
}

// Passing true includes inactive children in the search.
void SquadCommander::Reset() {
    searcher = platform::Ref<AI::TargetSearcher>(GetComponentInChildren<AI::TargetSearcher>(true));
    follower = platform::Ref<AI::AIFollower>(GetComponentInChildren<AI::AIFollower>(true));
}

void SquadCommander::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("searcher", searcher);
    archive.Field("follower", follower);
    archive.Field("path", path);
}

}  // namespace Game::Custom
