#pragma once
// DontDestroyOnLoad: when created, keeps its scene object (the whole root it belongs to) alive across
// scene loads.
#include "platform/core/Behaviour.h"

namespace Game::Utility {

class DontDestroyOnLoad : public platform::Behaviour {
public:
    void Awake() override;
};

}  // namespace Game::Utility
