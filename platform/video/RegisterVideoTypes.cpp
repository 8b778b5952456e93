/*
 * Registers the core types first, then the clip as a DataAsset and the player as a Behaviour,
 * chaining the four playback calls onto the player's entry under their own names.
 */
#include "platform/video/RegisterVideoTypes.h"

#include "platform/reflect/TypeRegistry.h"
#include "platform/video/VideoClip.h"
#include "platform/video/VideoPlayer.h"

namespace platform {

void RegisterVideoTypes(TypeRegistry& registry) {
    RegisterCoreTypes(registry);
    registry.Register<VideoClip, DataAsset>("VideoClip", "Video/Video Clip");
    registry.Register<VideoPlayer, Behaviour>("VideoPlayer", "Video/Video Player")
        .Method<&VideoPlayer::Prepare>("Prepare")
        .Method<&VideoPlayer::Play>("Play")
        .Method<&VideoPlayer::Pause>("Pause")
        .Method<&VideoPlayer::Stop>("Stop");
}

}  // namespace platform
