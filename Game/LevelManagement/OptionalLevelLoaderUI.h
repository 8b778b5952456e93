#pragma once
// OptionalLevelLoaderUI: a link to the level detail panel with an on/off switch.
#include "Game/LevelManagement/LevelLoaderUI.h"
#include "Game/Optional.h"
#include "platform/core/Ref.h"

namespace Game {

class OptionalLevelLoaderUI : public Optional<platform::Ref<LevelManagement::LevelLoaderUI>> {
public:
    using Optional::Optional;
};

}  // namespace Game
