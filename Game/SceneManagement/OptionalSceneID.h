#pragma once
// An optional scene: a SceneID reference with an on/off switch (a level's own extra scene).
#include "Game/Optional.h"
#include "Game/SceneManagement/SceneID.h"
#include "platform/core/Ref.h"

namespace Game {

class OptionalSceneID : public Optional<platform::Ref<SceneManagement::SceneID>> {
public:
    using Optional::Optional;
};

}  // namespace Game
