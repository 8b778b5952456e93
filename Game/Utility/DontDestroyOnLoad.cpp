/*
 * Awake passes its object to the engine function that shares the class's name.
 */
#include "Game/Utility/DontDestroyOnLoad.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace Game::Utility {

void DontDestroyOnLoad::Awake() {
    platform::DontDestroyOnLoad(gameObject());
}

}  // namespace Game::Utility
