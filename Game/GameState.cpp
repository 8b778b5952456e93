/*
 * Keeps the flag in a file-local variable behind a static getter and setter, so no GameState
 * instance is needed.
 */
#include "Game/GameState.h"

#include "platform/core/ProcessState.h"

namespace Game {

namespace {
bool g_isPlaying = false;
}

bool GameState::isPlaying() { return g_isPlaying; }

void GameState::isPlaying(bool value) {
    // The initialiser of a function-local static runs once, so the first set registers the reset
    // and later ones just assign.
    static const bool resetRegistered = [] {
        platform::ProcessState::RegisterReset(&g_isPlaying, [] { g_isPlaying = false; });
        return true;
    }();
    (void)resetRegistered;
    g_isPlaying = value;
}

}  // namespace Game
