#include "Game/Utility/PresentationTypes.h"

#include <cstdint>
#include <string>

#include "Game/MeshCollectionBehaviour.h"
#include "Game/Utility/AnimatorParameterSetter.h"
#include "Game/Utility/AnimatorSpeedSetter.h"
#include "Game/Utility/BillBoard.h"
#include "Game/Utility/MaterialChanger.h"
#include "Game/Utility/MeshChanger.h"
#include "Game/Utility/OnBecameInvisibleEvent.h"
#include "Game/Utility/OnMouseDownEvent.h"
#include "Game/Utility/RagdollBehaviour.h"
#include "Game/Utility/RandomGameObjectActivator.h"
#include "Game/Utility/SelfDestruct.h"
#include "Game/Utility/Spawner.h"
#include "platform/reflect/TypeRegistry.h"

namespace Game::Utility {

void RegisterPresentationTypes(platform::TypeRegistry& r) {
    using platform::Behaviour;
    r.Register<BillBoard, Behaviour>("Game.Utility.BillBoard", "Game/Utility/Bill Board");
    r.Register<AnimatorParameterSetter, Behaviour>("Game.Utility.AnimatorParameterSetter",
                                                   "Game/Utility/Animator Parameter Setter")
        .Method<&AnimatorParameterSetter::SetID>("SetID")
        .Method<&AnimatorParameterSetter::SetBool>("SetBool")
        .Method<&AnimatorParameterSetter::SetTrigger>("SetTrigger")
        .Method<&AnimatorParameterSetter::SetInteger>("SetInteger")
        .Method<&AnimatorParameterSetter::SetFloat>("SetFloat");
    r.Register<AnimatorSpeedSetter, Behaviour>("Game.Utility.AnimatorSpeedSetter",
                                               "Game/Utility/Animator Speed Setter")
        .Method<static_cast<void (AnimatorSpeedSetter::*)()>(&AnimatorSpeedSetter::SetSpeed)>("SetSpeed")
        .Method<static_cast<void (AnimatorSpeedSetter::*)(float)>(&AnimatorSpeedSetter::SetSpeed)>(
            "SetSpeed");
    r.Register<RagdollBehaviour, Behaviour>("Game.Utility.RagdollBehaviour", "Game/Utility/Ragdoll Behaviour")
        .Method<static_cast<void (RagdollBehaviour::*)()>(&RagdollBehaviour::EnableRagdoll)>("EnableRagdoll")
        .Method<&RagdollBehaviour::DisableRagdoll>("DisableRagdoll")
        .Method<static_cast<void (RagdollBehaviour::*)(bool)>(&RagdollBehaviour::EnableRagdoll)>(
            "EnableRagdoll");
    r.Register<MaterialChanger, Behaviour>("Game.Utility.MaterialChanger", "Game/Utility/Material Changer")
        .Method<static_cast<void (MaterialChanger::*)()>(&MaterialChanger::Change)>("Change")
        .Method<static_cast<void (MaterialChanger::*)(platform::Material*)>(&MaterialChanger::Change)>(
            "Change");
    r.Register<MeshChanger, Behaviour>("Game.Utility.MeshChanger", "Game/Utility/Mesh Changer")
        .Method<static_cast<void (MeshChanger::*)()>(&MeshChanger::Change)>("Change")
        .Method<static_cast<void (MeshChanger::*)(platform::Mesh*)>(&MeshChanger::Change)>("Change")
        .Method<&MeshChanger::ChangeRandom>("ChangeRandom");
    r.Register<RandomGameObjectActivator, Behaviour>("Game.Utility.RandomGameObjectActivator",
                                                     "Game/Utility/Random Object Activator")
        .Method<&RandomGameObjectActivator::EnableRandom>("EnableRandom")
        .Method<&RandomGameObjectActivator::DisableRandom>("DisableRandom")
        .Method<&RandomGameObjectActivator::DisableAll>("DisableAll");
    r.Register<SelfDestruct, Behaviour>("Game.Utility.SelfDestruct", "Game/Utility/Self Destruct")
        .Method<&SelfDestruct::Descruct>("Descruct")
        .Method<&SelfDestruct::Disable>("Disable");
    r.Register<Spawner, Behaviour>("Game.Utility.Spawner", "Game/Utility/Spawner");
    r.Register<OnBecameInvisibleEvent, Behaviour>("Game.Utility.OnBecameInvisibleEvent",
                                                  "Game/Utility/On Became Invisible");
    r.Register<OnMouseDownEvent, Behaviour>("Game.Utility.OnMouseDownEvent", "Game/Utility/On Mouse Down");
}

}  // namespace Game::Utility
