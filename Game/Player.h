#pragma once
// Marks the player's object; nothing derives from it yet.
#include "platform/core/Behaviour.h"

namespace Game {

class Player : public platform::Behaviour {
protected:
    Player() = default;
};

}  // namespace Game
