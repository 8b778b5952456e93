/*
 * Makes cutscene assets and their director known to the reflection registry, in one call that
 * registers the core types first. The director's playback calls are bound by name, with its time
 * setter exposed as set_time.
 */
#include "platform/sequencer/RegisterSequencerTypes.h"

#include "platform/reflect/TypeRegistry.h"
#include "platform/sequencer/CutsceneAsset.h"
#include "platform/sequencer/PlayableDirector.h"

namespace platform {

void RegisterSequencerTypes(TypeRegistry& registry) {
    RegisterCoreTypes(registry);
    registry.Register<CutsceneAsset, DataAsset>("CutsceneAsset", "Sequencer/Cutscene");
    registry.Register<PlayableDirector, Behaviour>("PlayableDirector", "Sequencer/Playable Director")
        .Method<&PlayableDirector::Play>("Play")
        .Method<&PlayableDirector::Pause>("Pause")
        .Method<&PlayableDirector::Resume>("Resume")
        .Method<&PlayableDirector::Stop>("Stop")
        .Method<&PlayableDirector::Evaluate>("Evaluate")
        .Method<&PlayableDirector::SetTime>("set_time");
}

}  // namespace platform
