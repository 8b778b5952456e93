/*
 * Builds the engine state and the director setups that the sequencer tests share. The constructor
 * fixes the frame length and registers the types before a test creates anything. MakeDirector
 * takes a cutscene from MakeCutscene, and Record routes the director's events into one list that
 * Take reads and empties. TearDown unhooks those listeners before the base class takes the engine
 * down.
 */
#include "tests/platform/sequencer/SequencerTestSupport.h"

#include <cstdlib>
#include <utility>

#include "platform/navigation/NavigationTypes.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/RegisterRenderTypes.h"
#include "platform/ui/RegisterUiTypes.h"
#include "platform/video/RegisterVideoTypes.h"

namespace seqtest {

std::filesystem::path FixtureRoot() {
    const char* source = std::getenv("DS_SOURCE_DIR");
    // Without DS_SOURCE_DIR the tests must be run from the source root, or the fixture path
    // misses.
    std::filesystem::path base = source ? std::filesystem::path(source) : std::filesystem::current_path();
    return base / "tests" / "fixtures" / "sequencer";
}

SequencerTest::SequencerTest() {
    frameTime(0.1);
    TypeRegistry& registry = TypeRegistry::Global();
    RegisterRenderTypes(registry);
    RegisterUiTypes(registry);
    RegisterNavigationTypes(registry);
    RegisterVideoTypes(registry);
    RegisterSequencerTypes(registry);
}

void SequencerTest::TearDown() {
    std::vector<PlayableDirector*> directors;
    engine().FindObjectsOfTypeAll(directors);
    for (PlayableDirector* d : directors) {
        d->played.Clear();
        d->paused.Clear();
        d->stopped.Clear();
        d->signalRaised.Clear();
        d->onStopped().RemoveAllListeners();
    }
    EngineTest::TearDown();
}

CutsceneAsset& SequencerTest::MakeCutscene(float duration) {
    auto& cutscene = engine().CreateAsset<CutsceneAsset>();
    cutscene.name("Cutscene");
    cutscene.authoredDuration(duration);
    return cutscene;
}

PlayableDirector& SequencerTest::MakeDirector(CutsceneAsset& cutscene, DirectorWrapMode wrap) {
    GameObject& object = CreateObject("Director");
    // The object is inactive while the director is configured, so playOnAwake is already false
    // when it is activated.
    object.SetActive(false);
    auto& director = object.AddComponent<PlayableDirector>();
    director.playOnAwake(false);
    director.wrapMode(wrap);
    director.playableAsset(&cutscene);
    object.SetActive(true);
    return director;
}

// Each listener captures this fixture, so it must not outlive it. Several recorded directors share
// one list, in the order their events arrive.
void SequencerTest::Record(PlayableDirector& director) {
    director.played.Subscribe([this](PlayableDirector&) { events.push_back("played"); });
    director.paused.Subscribe([this](PlayableDirector&) { events.push_back("paused"); });
    director.stopped.Subscribe([this](PlayableDirector&) { events.push_back("stopped"); });
    director.signalRaised.Subscribe(
        [this](PlayableDirector&, std::string_view s) { events.push_back("signal:" + std::string(s)); });
}

std::vector<std::string> SequencerTest::Take() {
    return std::exchange(events, {});
}

}  // namespace seqtest
