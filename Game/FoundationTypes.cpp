/*
 * Ties the variable assets, listeners, hooks and collections to the dotted names under which the
 * registry knows them. A registration pairs a C++ type and its base with that name and, for some
 * types, a menu path; chained Method calls then attach names to member functions. Variables that
 * events may assign go through the helper template, which gives them the same pair of method
 * names, while the other types are written out one by one.
 */
#include "Game/FoundationTypes.h"

#include "Game/GameObjectCollectionBehaviour.h"
#include "Game/GameObjectCollectionSO.h"
#include "Game/GameState.h"
#include "Game/IDSO.h"
#include "Game/Index.h"
#include "Game/IntVariableListener.h"
#include "Game/MaterialsCollectionSO.h"
#include "Game/MeshCollectionBehaviour.h"
#include "Game/Player.h"
#include "Game/TransformHook.h"
#include "Game/Variables.h"
#include "platform/reflect/TypeRegistry.h"

namespace Game {

namespace {

// A variable asset whose value can be assigned from an authored event: SetValue, and the value
// setter under its property name.
template <class VT>
void RegisterVariable(platform::TypeRegistry& registry, const char* fullName, const char* menuPath) {
    // The template keyword is needed because what Register returns depends on VT; without it the <
    // after Method would parse as less-than. Both names lead to one member function, so VT must
    // have a single, non-overloaded SetValue: otherwise taking its address here would be
    // ambiguous.
    registry.Register<VT, platform::DataAsset>(fullName, menuPath)
        .template Method<&VT::SetValue>("SetValue")
        .template Method<&VT::SetValue>("set_value");
}

}  // namespace

void RegisterFoundationTypes(platform::TypeRegistry& registry) {
    using platform::Behaviour;
    using platform::DataAsset;

    RegisterVariable<BoolVariableSO>(registry, "Game.BoolVariableSO", "Game/Variables/Bool");
    // Colours are not an argument kind of bindable events: assigned from code only.
    registry.Register<ColorVariableSO, DataAsset>("Game.ColorVariableSO", "Game/Variables/Color");
    RegisterVariable<FloatVariableSO>(registry, "Game.FloatVariableSO", "Game/Variables/Float");
    RegisterVariable<GameObjectVariableSO>(registry, "Game.GameObjectVariableSO", "Game/Variables/GameObject");
    RegisterVariable<IntVariableSO>(registry, "Game.IntVariableSO", "Game/Variables/Int");
    RegisterVariable<StringVariableSO>(registry, "Game.StringVariableSO", "Game/Variables/String");
    RegisterVariable<Vector3VariableSO>(registry, "Game.Vector3VariableSO", "Game/Variables/Vector3");
    RegisterVariable<TransformVariableSO>(registry, "Game.TransformVariableSO", "Game/Variables/Transform");

    registry.Register<TransformHook, Behaviour>("Game.TransformHook", "Game/Variable Hooks/Transform Hook")
        .Method<&TransformHook::Hook>("Hook");

    // The empty angle brackets select the template's default arguments. IntVariableListener names
    // this instance as its base in the next registration, although its direct C++ base is the
    // instance with three explicit arguments.
    registry.Register<VariableListener<>, Behaviour>("Game.VariableListener");
    registry.Register<IntVariableListener, VariableListener<>>("Game.IntVariableListener",
                                                               "Game/Variable Listeners/Int Variable Listener");

    registry.Register<Index, DataAsset>("Game.Index", "Game/Index");
    registry.Register<GameState, Behaviour>("Game.GameState");
    registry.Register<Player, Behaviour>("Game.Player");
    registry.Register<IDSO, DataAsset>("Game.IDSO");

    registry.Register<GameObjectCollectionSO, DataAsset>("Game.GameObjectCollectionSO", "Game/Collections/GameObject");
    // EnableAll is overloaded, so the casts pick which address is taken; a bare address would not
    // compile. Both overloads share one registered name and differ just in signature: the one
    // without arguments forwards true, the other passes on its bool, so EnableAll with false does
    // the same as DisableAll.
    registry
        .Register<GameObjectCollectionBehaviour, Behaviour>("Game.GameObjectCollectionBehaviour",
                                                            "Game/Collections/GameObject Collection")
        .Method<static_cast<void (GameObjectCollectionBehaviour::*)()>(&GameObjectCollectionBehaviour::EnableAll)>(
            "EnableAll")
        .Method<static_cast<void (GameObjectCollectionBehaviour::*)(bool)>(&GameObjectCollectionBehaviour::EnableAll)>(
            "EnableAll")
        .Method<&GameObjectCollectionBehaviour::DisableAll>("DisableAll")
        .Method<&GameObjectCollectionBehaviour::EnableRandom>("EnableRandom")
        .Method<&GameObjectCollectionBehaviour::DisableRandom>("DisableRandom");
    registry.Register<MaterialsCollectionSO, DataAsset>("Game.MaterialsCollectionSO", "Game/Collections/Material");
    registry.Register<MeshCollectionBehaviour, Behaviour>("Game.MeshCollectionBehaviour",
                                                          "Game/Collections/Mesh Collection");
}

}  // namespace Game
