/*
 * Registers the three movement behaviours with the type registry, each with its full name and menu
 * path. None exposes methods by name; they are set up through their serialized fields.
 */
#include "Game/Movement/MovementTypes.h"

#include "Game/Movement/Move.h"
#include "Game/Movement/RotateAroundBehaviour.h"
#include "Game/Movement/RotateBehaviour.h"
#include "platform/reflect/TypeRegistry.h"

namespace Game::Movement {

void RegisterMovementTypes(platform::TypeRegistry& r) {
    using platform::Behaviour;
    r.Register<Move, Behaviour>("Game.Movement.Move", "Game/Movement/Move");
    r.Register<RotateAroundBehaviour, Behaviour>("Game.Movement.RotateAroundBehaviour",
                                                 "Game/Movement/Rotate Around");
    r.Register<RotateBehaviour, Behaviour>("Game.Movement.RotateBehaviour", "Game/Movement/Rotate");
}

}  // namespace Game::Movement
