#pragma once
// StatsManager: counts the time spent in gameplay, in scaled seconds. Each frame while the player's
// controls are enabled (GameState::isPlaying) it adds the scaled frame time, so paused time (time
// scale 0) and time in menus are not counted. Starts at 0 with the manager; not saved.
#include "Game/SingletonBehaviour.h"

namespace Game::Stats {

class StatsManager : public SingletonBehaviour<StatsManager> {
public:
    float timeSpentPlaying() const { return timeSpentPlaying_; }

    void Update() override;

private:
    float timeSpentPlaying_ = 0.0f;
};

}  // namespace Game::Stats
