/*
 * Passes one registry by reference through a flat list of registration functions, one or more per
 * module. RegisterAllTypes runs the platform modules and then hands the same registry to
 * RegisterGameTypes, which walks the game's namespaces starting with the foundation types. Nothing
 * is returned or stored here; the result is whatever the callees add to the registry. A new module
 * joins by adding its include and a call in the matching function.
 */
#include "Game/GameTypes.h"

#include "Game/AI/AITypes.h"
#include "Game/Audio/AudioTypes.h"
#include "Game/Combat/CombatTypes.h"
#include "Game/Conditions/ConditionsTypes.h"
#include "Game/Custom/DroneCameraTypes.h"
#include "Game/Custom/DroneMissionTypes.h"
#include "Game/Custom/MissileLockOnTypes.h"
#include "Game/DependencyTypes.h"
#include "Game/DialogueSystem/DialogueSystemTypes.h"
#include "Game/EconomySystem/EconomyTypes.h"
#include "Game/Extras/FakeLoading/FakeLoadingTypes.h"
#include "Game/Events/EventsTypes.h"
#include "Game/FX/MirrorReflectionTypes.h"
#include "Game/FoundationTypes.h"
#include "Game/LevelManagement/LevelManagementTypes.h"
#include "Game/Movement/MovementTypes.h"
#include "Game/ObjectPoolingSystem/ObjectPoolingTypes.h"
#include "Game/PersistenceTypes.h"
#include "Game/PhysicsSystem/PhysicsSystemTypes.h"
#include "Game/ProjectileSystem/ProjectileSystemTypes.h"
#include "Game/QuestSystem/QuestSystemTypes.h"
#include "Game/SceneManagement/SceneManagementTypes.h"
#include "Game/RewardSystem/DailyRewardTypes.h"
#include "Game/SelectionSystem/SelectionTypes.h"
#include "Game/SurfaceSystem/SurfaceSystemTypes.h"
#include "Game/UI/UITypes.h"
#include "Game/Utility/PresentationTypes.h"
#include "Game/Utility/SceneUtilityTypes.h"
#include "Game/UtilityTypes.h"
#include "Game/WeaponSystem/WeaponSystemTypes.h"
#include "platform/animation/RegisterAnimationTypes.h"
#include "platform/audio/RegisterAudioTypes.h"
#include "platform/navigation/NavigationTypes.h"
#include "platform/physics/RegisterPhysicsTypes.h"
#include "platform/render/RegisterRenderTypes.h"
#include "platform/sequencer/RegisterSequencerTypes.h"
#include "platform/ui/RegisterUiTypes.h"
#include "platform/vcam/RegisterVcamTypes.h"
#include "platform/video/RegisterVideoTypes.h"
#include "platform/reflect/TypeRegistry.h"

namespace Game {

// Registers no platform types, so a caller that uses this function alone has to register those it
// needs separately. It must not be combined with RegisterAllTypes on the same registry without
// care, since that function already calls it and the whole list would run twice.
void RegisterGameTypes(platform::TypeRegistry& r) {
    RegisterFoundationTypes(r);
    RegisterDependencyTypes(r);
    RegisterUtilityTypes(r);
    RegisterPersistenceTypes(r);
    Events::RegisterEventsTypes(r);
    Conditions::RegisterConditionsTypes(r);
    ObjectPoolingSystem::RegisterObjectPoolingTypes(r);
    PhysicsSystem::RegisterPhysicsSystemTypes(r);
    AI::RegisterAITypes(r);
    Combat::RegisterCombatTypes(r);
    SurfaceSystem::RegisterSurfaceSystemTypes(r);
    ProjectileSystem::RegisterProjectileSystemTypes(r);
    WeaponSystem::RegisterWeaponSystemTypes(r);
    EconomySystem::RegisterEconomyTypes(r);
    SelectionSystem::RegisterSelectionTypes(r);
    UI::RegisterUITypes(r);
    // Inside namespace Game this resolves to Game::Audio. The platform module has a function of
    // the same unqualified name, which RegisterAllTypes calls separately; neither call replaces
    // the other.
    Audio::RegisterAudioTypes(r);
    FX::RegisterMirrorReflectionTypes(r);
    QuestSystem::RegisterQuestSystemTypes(r);
    RewardSystem::RegisterDailyRewardTypes(r);
    DialogueSystem::RegisterDialogueSystemTypes(r);
    Custom::RegisterDroneMissionTypes(r);
    Custom::RegisterMissileLockOnTypes(r);
    Custom::RegisterDroneCameraTypes(r);
    Movement::RegisterMovementTypes(r);
    Utility::RegisterPresentationTypes(r);
    SceneManagement::RegisterSceneManagementTypes(r);
    Extras::FakeLoading::RegisterFakeLoadingTypes(r);
    LevelManagement::RegisterLevelManagementTypes(r);
    Utility::RegisterSceneUtilityTypes(r);
}

// The platform modules come first and the game's types last, so by the time a game registration
// names a platform base such as Behaviour or DataAsset, the platform functions have already run.
void RegisterAllTypes(platform::TypeRegistry& r) {
    platform::RegisterCoreTypes(r);
    platform::RegisterPhysicsTypes(r);
    platform::RegisterNavigationTypes(r);
    platform::RegisterRenderTypes(r);
    platform::RegisterVideoTypes(r);
    platform::RegisterUiTypes(r);
    platform::RegisterAudioTypes(r);
    platform::RegisterAnimationTypes(r);
    platform::RegisterVcamTypes(r);
    platform::RegisterSequencerTypes(r);
    RegisterGameTypes(r);
}

}  // namespace Game
