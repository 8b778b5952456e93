/*
 * Looks each manager up through its own Instance() on every call, so no pointer is kept here.
 */
#include "Game/Singletons.h"

#include "Game/EconomySystem/EconomyManager.h"
#include "Game/Stats/StatsManager.h"

Game::EconomySystem::EconomyManager* Singletons::economyManager() {
    return Game::EconomySystem::EconomyManager::Instance();
}

Game::Stats::StatsManager* Singletons::statsManager() {
    return Game::Stats::StatsManager::Instance();
}
