#pragma once
// ObjectLoaderFunctions: lets an authored event start an ObjectLoader swap of its own two lists.
#include "Game/Utility/ObjectLoader.h"
#include "platform/core/Archive.h"
#include "platform/core/Behaviour.h"

namespace Game::Utility {

class ObjectLoaderFunctions : public platform::Behaviour {
public:
    // Bindable. Without an ObjectLoader the singleton has logged its warning; nothing swaps.
    void Load();

    void Serialize(platform::Archive& archive) override;

    ObjectLoader::Objects objsToLoad;
    ObjectLoader::Objects objsToDeLoad;
};

}  // namespace Game::Utility
