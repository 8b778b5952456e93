#pragma once
// Whether gameplay controls are enabled: a process-wide flag that survives scene loads. Each new
// engine starts with it false.
#include "platform/core/Behaviour.h"

namespace Game {

class GameState : public platform::Behaviour {
public:
    static bool isPlaying();
    static void isPlaying(bool value);
};

}  // namespace Game
