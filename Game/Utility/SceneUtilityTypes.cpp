#include "Game/Utility/SceneUtilityTypes.h"

#include "Game/Utility/DontDestroyOnLoad.h"
#include "Game/Utility/GameObjectFunctions.h"
#include "Game/Utility/GameUtilityScene.h"
#include "Game/Utility/GameplayUtility.h"
#include "Game/Utility/ObjectLoader.h"
#include "Game/Utility/ObjectLoaderFunctions.h"
#include "Game/Utility/Quit.h"
#include "Game/Utility/SkipableCutScene.h"
#include "platform/reflect/TypeRegistry.h"

namespace Game::Utility {

void RegisterSceneUtilityTypes(platform::TypeRegistry& r) {
    using platform::Behaviour;

    r.Register<GameUtilityScene, Behaviour>("Game.Utility.GameUtilityScene", "Game/Utility/Game Utility")
        .Method<&GameUtilityScene::LoadURL>("LoadURL")
        .Method<&GameUtilityScene::QuitApplication>("QuitApplication")
        .Method<&GameUtilityScene::SetTimeScale>("SetTimeScale");

    r.Register<GameplayUtility, Behaviour>("Game.Utility.GameplayUtility", "Game/Utility/Gameplay Utility")
        .Method<&GameplayUtility::PauseGame>("PauseGame")
        .Method<&GameplayUtility::EnableControls>("EnableControls")
        .Method<&GameplayUtility::EnterGameplay>("EnterGameplay")
        .Method<&GameplayUtility::EnterCutScene>("EnterCutScene");

    r.Register<DontDestroyOnLoad, Behaviour>("Game.Utility.DontDestroyOnLoad",
                                             "Game/Utility/Dont Destroy On Load");
    r.Register<GameObjectFunctions, Behaviour>("Game.Utility.GameObjectFunctions",
                                               "Game/Utility/GameObject Functions");
    r.Register<Quit, Behaviour>("Quit");

    r.Register<ObjectLoader, Behaviour>("Game.Utility.ObjectLoader",
                                        "Game/Utility/Object Loading/Object Loader");
    r.Register<ObjectLoaderFunctions, Behaviour>("Game.Utility.ObjectLoaderFunctions",
                                                 "Game/Utility/Object Loading/Object Loader Functions")
        .Method<&ObjectLoaderFunctions::Load>("Load");

    r.Register<SkipableCutScene, Behaviour>("Game.Utility.SkipableCutScene", "Game/Utility/Skipable CutScene")
        .Method<&SkipableCutScene::Skip>("Skip");
}

}  // namespace Game::Utility
