#pragma once
// DroneLevelData: the game's level assets. Adds nothing to LevelData; every consumer works with
// LevelData.
#include "Game/LevelManagement/LevelData.h"

namespace Game::Custom {

class DroneLevelData : public LevelManagement::LevelData {};

}  // namespace Game::Custom
