#include "Game/Utility/SkipableCutScene.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace Game::Utility {

void SkipableCutScene::Awake() {
    director_ =
        platform::Ref<platform::PlayableDirector>(gameObject().GetComponent<platform::PlayableDirector>());
}

void SkipableCutScene::Skip() {
    platform::PlayableDirector* director = director_.get();
    if (!director || director->state() == platform::PlayState::Stopped) return;
    const double target = std::max(director->time(), director->duration() - timeCheckAccuracy);
    director->Pause();
    director->time(target);
    director->Resume();
}

}  // namespace Game::Utility
