/*
 * Fills the global type registry under call_once, so repeated or concurrent calls register the
 * types once and a concurrent caller waits until they are in place.
 */
#include "RegisterTypes.h"

#include <mutex>

#include "platform/reflect/TypeRegistry.h"
#if DS_HAS_GAME
#include "Game/GameTypes.h"
#include "VelmorAds/RegisterVelmorAdsTypes.h"
#endif

namespace app {

void RegisterAllTypes() {
    static std::once_flag once;
    std::call_once(once, [] {
#if DS_HAS_GAME
        Game::RegisterAllTypes(platform::TypeRegistry::Global());
        VelmorAds::RegisterVelmorAdsTypes(platform::TypeRegistry::Global());
#else
        platform::RegisterCoreTypes(platform::TypeRegistry::Global());
#endif
    });
}

}  // namespace app
