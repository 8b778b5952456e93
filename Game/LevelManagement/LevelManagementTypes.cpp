/*
 * Registers the level assets, behaviours and screens with the type registry. Each type gets one
 * chained statement that gives its base type, full name, menu path and the methods exposed by
 * name. LevelData and LevelFinishUI are registered before the drone types that name them as their
 * base.
 */
#include "Game/LevelManagement/LevelManagementTypes.h"

#include "Game/Custom/DroneLevelData.h"
#include "Game/LevelManagement/DroneLevelFinishUI.h"
#include "Game/LevelManagement/Level.h"
#include "Game/LevelManagement/LevelData.h"
#include "Game/LevelManagement/LevelFinishUI.h"
#include "Game/LevelManagement/LevelLoaderUI.h"
#include "Game/LevelManagement/LevelManager.h"
#include "Game/LevelManagement/LevelSelection.h"
#include "Game/LevelManagement/LevelUI.h"
#include "Game/LevelManagement/LevelsData.h"
#include "Game/Utility/LevelUtility.h"
#include "platform/reflect/TypeRegistry.h"

namespace Game::LevelManagement {

// Each method pointer is a template argument, so renaming a C++ method breaks the build here. The
// string beside it is not checked by the compiler and has to be kept in step by hand.
void RegisterLevelManagementTypes(platform::TypeRegistry& r) {
    using platform::Behaviour;
    using platform::DataAsset;

    r.Register<LevelData, DataAsset>("Game.LevelManagement.LevelData", "Game/Level Management/Level")
        .Method<&LevelData::Unlock>("Unlock")
        .Method<&LevelData::Complete>("Complete")
        .Method<&LevelData::SetScore>("SetScore")
        .Method<&LevelData::SetHighScore>("SetHighScore");
    // Gives LevelData as the base, so this statement stays after LevelData's own; it adds no
    // methods to the chain.
    r.Register<Custom::DroneLevelData, LevelData>("Game.Custom.DroneLevelData", "Game/Custom/Level");

    // SetCurrentLevelIndex is virtual, so a call through this member pointer reaches the override
    // of a derived collection.
    r.Register<LevelsData, DataAsset>("Game.LevelManagement.LevelsData",
                                      "Game/Level Management/Levels Collection")
        .Method<&LevelsData::SetCurrentLevelIndex>("SetCurrentLevelIndex")
        .Method<&LevelsData::LoadCurrentLevel>("LoadCurrentLevel")
        .Method<&LevelsData::GetLastUnlockedLevel>("GetLastUnlockedLevel");

    // These three names also appear on LevelManager below, but only the manager's StartLevel
    // forwards to the Level; its FinishLevel and LevelFailed do not call the methods registered
    // here.
    r.Register<Level, Behaviour>("Game.LevelManagement.Level", "Game/Level Management/Level")
        .Method<&Level::StartLevel>("StartLevel")
        .Method<&Level::FinishLevel>("FinishLevel")
        .Method<&Level::LevelFailed>("LevelFailed");

    r.Register<Utility::LevelUtility, Behaviour>("Game.Utility.LevelUtility", "Game/Utility/Level Utility")
        .Method<&Utility::LevelUtility::ShowObjectivePanel>("ShowObjectivePanel")
        .Method<&Utility::LevelUtility::PauseGame>("PauseGame")
        .Method<&Utility::LevelUtility::EnableControls>("EnableControls")
        .Method<&Utility::LevelUtility::EnterGameplay>("EnterGameplay");

    // The base given is Behaviour, although the class derives from it through
    // SingletonBehaviour<LevelManager>.
    r.Register<LevelManager, Behaviour>("Game.LevelManagement.LevelManager",
                                        "Game/Level Management/Level Manager")
        .Method<&LevelManager::StartLevel>("StartLevel")
        .Method<&LevelManager::FinishLevel>("FinishLevel")
        .Method<&LevelManager::LevelFailed>("LevelFailed")
        .Method<&LevelManager::SetStar>("SetStar")
        .Method<&LevelManager::SetCurrentLevelIndex>("SetCurrentLevelIndex")
        .Method<&LevelManager::SetCurrentLevelIndexToNextLevel>("SetCurrentLevelIndexToNextLevel")
        .Method<&LevelManager::LoadNextLevel>("LoadNextLevel")
        .Method<&LevelManager::RestartLevel>("RestartLevel");

    // SelectLevel needs the picked entry as its argument; LevelUI::OnLevelClicked is the route
    // without arguments and passes its own entry.
    r.Register<LevelSelection, Behaviour>("Game.LevelManagement.LevelSelection",
                                          "Game/Level Management/Level Selection")
        .Method<&LevelSelection::LoadUIData>("LoadUIData")
        .Method<&LevelSelection::SelectLevel>("SelectLevel")
        .Method<&LevelSelection::LoadSelectedLevel>("LoadSelectedLevel");

    r.Register<LevelUI, Behaviour>("Game.LevelManagement.LevelUI", "Game/Level Management/Level UI")
        .Method<&LevelUI::SetUp>("SetUp")
        .Method<&LevelUI::UpdateUI>("UpdateUI")
        .Method<&LevelUI::OnLevelClicked>("OnLevelClicked")
        .Method<&LevelUI::Select>("Select");

    // Show is not in the chain: LevelSelection::SelectLevel calls it directly with itself and the
    // chosen index.
    r.Register<LevelLoaderUI, Behaviour>("Game.LevelManagement.LevelLoaderUI",
                                         "Game/Level Management/Level Loader UI")
        .Method<&LevelLoaderUI::Load>("Load");

    r.Register<LevelFinishUI, Behaviour>("Game.LevelManagement.LevelFinishUI",
                                         "Game/Level Management/Level Finish UI")
        .Method<&LevelFinishUI::UpdateUI>("UpdateUI");
    // Extends LevelFinishUI, so it follows that registration.
    r.Register<DroneLevelFinishUI, LevelFinishUI>("Game.LevelManagement.DroneLevelFinishUI",
                                                  "Game/Custom/Level Finish UI");
}

}  // namespace Game::LevelManagement
