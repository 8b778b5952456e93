#include "Game/Utility/OnBecameInvisibleEvent.h"

#include "platform/core/Archive.h"

namespace Game::Utility {

void OnBecameInvisibleEvent::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("minmumDistance", minmumDistance);
    archive.Field("from", from);
    archive.Field("onTrue", onTrue);
}

}  // namespace Game::Utility
