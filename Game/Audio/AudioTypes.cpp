/*
 * Registers the platform's audio types and then the game's own sound components, all of which
 * derive from Behaviour. Only the two playing components expose methods; the two Ignore components
 * are registered by name alone.
 */
#include "Game/Audio/AudioTypes.h"

#include "Game/Audio/AudioPlayer.h"
#include "Game/Audio/AutoButtonSFXMapper.h"
#include "Game/Audio/IgnoreAudioListenerPause.h"
#include "Game/Audio/IgnoreAutoButtonSFX.h"
#include "platform/audio/RegisterAudioTypes.h"
#include "platform/reflect/TypeRegistry.h"

namespace Game::Audio {

void RegisterAudioTypes(platform::TypeRegistry& registry) {
    using platform::Behaviour;
    // The platform qualifier is required: an unqualified call would also find this function, which
    // has the same name and parameter.
    platform::RegisterAudioTypes(registry);

    // Play is overloaded, so each cast selects one signature; the two share a registered name.
    registry.Register<AudioPlayer, Behaviour>("Game.Audio.AudioPlayer", "Game/Audio/Audio Player")
        .Method<static_cast<void (AudioPlayer::*)()>(&AudioPlayer::Play)>("Play")
        .Method<static_cast<void (AudioPlayer::*)(platform::AudioClip*)>(&AudioPlayer::Play)>("Play");
    registry
        .Register<AutoButtonSFXMapper, Behaviour>("Game.Audio.AutoButtonSFXMapper",
                                                  "Game/Audio/Auto Button SFX Mapper")
        .Method<&AutoButtonSFXMapper::Play>("Play");
    registry.Register<IgnoreAudioListenerPause, Behaviour>("Game.Audio.IgnoreAudioListenerPause",
                                                           "Game/Audio/Ignore Audio Listener Pause");
    // The second string leaves out the word Auto, unlike the class name and the registered name.
    registry.Register<IgnoreAutoButtonSFX, Behaviour>("Game.Audio.IgnoreAutoButtonSFX",
                                                      "Game/Audio/Ignore Button SFX");
}

}  // namespace Game::Audio
