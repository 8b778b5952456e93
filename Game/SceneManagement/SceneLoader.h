#pragma once
// SceneLoader: lets a button or an event load an authored list of scenes through the scene manager.
#include <vector>

#include "Game/SceneManagement/SceneID.h"
#include "platform/core/Archive.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Game::SceneManagement {

class SceneLoader : public platform::Behaviour {
public:
    // Bindable. Without a scene manager the shortcut has already logged its warning; nothing loads.
    void Load();

    void Serialize(platform::Archive& archive) override;

    std::vector<platform::Ref<SceneID>> scenesToLoad;
};

}  // namespace Game::SceneManagement
