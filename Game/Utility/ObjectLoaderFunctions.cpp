#include "Game/Utility/ObjectLoaderFunctions.h"

namespace Game::Utility {

void ObjectLoaderFunctions::Load() {
    if (ObjectLoader* loader = ObjectLoader::Instance()) loader->Load(objsToLoad, objsToDeLoad);
}

void ObjectLoaderFunctions::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("objsToLoad", objsToLoad);
    archive.Field("objsToDeLoad", objsToDeLoad);
}

}  // namespace Game::Utility
