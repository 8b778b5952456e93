/*
 * Enters the types that work with stored player preferences in the type registry: a variable
 * asset, its listener, a getter and a setter. Of these, only the setter has methods registered by
 * name.
 */
#include "Game/PersistenceTypes.h"

#include "Game/IntPlayerPrefGetter.h"
#include "Game/PlayerPrefIntVariableListener.h"
#include "Game/PlayerPrefIntVariableSO.h"
#include "Game/Utility/PlayerPrefSetter.h"
#include "platform/reflect/TypeRegistry.h"

namespace Game {

void RegisterPersistenceTypes(platform::TypeRegistry& registry) {
    using platform::Behaviour;
    using platform::DataAsset;

    // Assigned from code only: a PlayerPrefInt is not an argument kind of bindable events.
    registry.Register<PlayerPrefIntVariableSO, DataAsset>("Game.PlayerPrefIntVariableSO",
                                                          "Game/Variables/Player Pref Int");
    registry.Register<PlayerPrefIntVariableListener, VariableListener<>>(
        "Game.PlayerPrefIntVariableListener", "Game/Variable Listeners/Player Pref Int Variable Listener");
    registry.Register<IntPlayerPrefGetter, Behaviour>("Game.IntPlayerPrefGetter");
    // The method pointers are checked when compiling, but the text names beside them are not, so
    // renaming a method means changing its text by hand if the two are to stay alike.
    registry.Register<Utility::PlayerPrefSetter, Behaviour>("Game.Utility.PlayerPrefSetter")
        .Method<&Utility::PlayerPrefSetter::SetInteger>("SetInteger")
        .Method<&Utility::PlayerPrefSetter::SetBool>("SetBool")
        .Method<&Utility::PlayerPrefSetter::SetFloat>("SetFloat")
        .Method<&Utility::PlayerPrefSetter::SetString>("SetString");
}

}  // namespace Game
