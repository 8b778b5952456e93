/*
 * Builds the playing time frame by frame: two playing frames of 0.02 s add 0.04.
 */
#include "Game/Stats/StatsManager.h"

#include "Game/GameState.h"
#include "platform/core/Time.h"

namespace Game::Stats {

void StatsManager::Update() {
    if (GameState::isPlaying()) timeSpentPlaying_ += platform::Time::deltaTime();
}

}  // namespace Game::Stats
