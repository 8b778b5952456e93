/*
 * Registers the core types first, then the clip with DataAsset as its base and the source and
 * listener with Behaviour as theirs. AudioSource also exposes its four playback controls by name,
 * none of which takes an argument.
 */
#include "platform/audio/RegisterAudioTypes.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/reflect/TypeRegistry.h"

namespace platform {

void RegisterAudioTypes(TypeRegistry& registry) {
    RegisterCoreTypes(registry);
    registry.Register<AudioClip, DataAsset>("AudioClip", "Audio/Audio Clip");
    registry.Register<AudioSource, Behaviour>("AudioSource", "Audio/Audio Source")
        .Method<&AudioSource::Play>("Play")
        .Method<&AudioSource::Stop>("Stop")
        .Method<&AudioSource::Pause>("Pause")
        .Method<&AudioSource::UnPause>("UnPause");
    registry.Register<AudioListener, Behaviour>("AudioListener", "Audio/Audio Listener");
}

}  // namespace platform
