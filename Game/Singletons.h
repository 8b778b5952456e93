#pragma once
// Singletons: shortcuts to the managers most code reaches (each logs its warning and returns null
// when no such manager is active). The scene manager's shortcut joins them with the scene manager.
namespace Game::EconomySystem {
class EconomyManager;
}
namespace Game::Stats {
class StatsManager;
}
namespace Game::SceneManagement {
class GameSceneManager;
}

class Singletons {
public:
    Singletons() = delete;

    static Game::EconomySystem::EconomyManager* economyManager();
    static Game::Stats::StatsManager* statsManager();
    // Defined with the scene manager (Game/SceneManagement).
    static Game::SceneManagement::GameSceneManager* sceneManager();
};
