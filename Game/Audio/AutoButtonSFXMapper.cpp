/*
 * Attaches one shared click sound to the buttons found at start. Awake makes sure an audio source
 * exists, Start adds a listener to each button that is not excluded, and each click then runs Play
 * on this mapper's single source, so a new click cuts off the previous sound.
 */
#include "Game/Audio/AutoButtonSFXMapper.h"

#include "Game/Audio/IgnoreAutoButtonSFX.h"
#include "Game/ResourcesUtility.h"
#include "platform/core/Archive.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/ui/Button.h"

namespace Game::Audio {

void AutoButtonSFXMapper::Awake() {
    if (!gameObject().GetComponent<platform::AudioSource>())
        gameObject().AddComponent<platform::AudioSource>();
}

void AutoButtonSFXMapper::Start() {
    const platform::Ref<AutoButtonSFXMapper> self(this);
    for (platform::Button* button : ResourcesUtility::GetObjectsOfTypeAll<platform::Button>()) {
        // The exclusion is read only while mapping; adding the marker component later does not
        // remove a listener.
        if (button->gameObject().GetComponent<IgnoreAutoButtonSFX>()) continue;
        button->onClick().AddListener([self] {
            if (AutoButtonSFXMapper* mapper = self.get()) mapper->Play();
        });
    }
}

void AutoButtonSFXMapper::Play() {
    // An empty list must stop here, because there would be no valid index to draw below.
    if (clips.empty()) return;
    platform::Ref<platform::AudioSource> ref = audioSource();
    platform::AudioSource* source = ref.get();
    if (!source) return;  // no source: an authoring error, nothing to report
    if (source->isPlaying()) source->Stop();
    // The draw relies on the integer range excluding its upper bound: three clips give index 0, 1
    // or 2.
    source->clip(clips[std::size_t(platform::Random::Range(0, int(clips.size())))]);
    source->pitch(platform::Random::Range(pitch.x, pitch.y));
    source->volume(platform::Random::Range(volume.x, volume.y));
    source->Play();
}

void AutoButtonSFXMapper::Serialize(platform::Archive& archive) {
    Behaviour::Serialize(archive);
    archive.Field("pitch", pitch);
    archive.Field("volume", volume);
    archive.Field("clips", clips);
    archive.Field("_audioSource", _audioSource);
}

}  // namespace Game::Audio
