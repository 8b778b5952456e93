/*
 * Registers both fake loading behaviours with the type registry, each with a dotted name and a
 * slash-separated path. The trigger also registers its Trigger method by name for bindings; the
 * screen's Trigger, which takes callbacks, is not registered.
 */
#include "Game/Extras/FakeLoading/FakeLoadingTypes.h"

#include "Game/Extras/FakeLoading/FakeLoadingScreen.h"
#include "Game/Extras/FakeLoading/FakeLoadingTrigger.h"
#include "platform/reflect/TypeRegistry.h"

namespace Game::Extras::FakeLoading {

void RegisterFakeLoadingTypes(platform::TypeRegistry& r) {
    r.Register<FakeLoadingScreen, platform::Behaviour>("Game.Extras.FakeLoading.FakeLoadingScreen",
                                                       "Game/Extras/Fake Loading/Fake Loading Screen");
    r.Register<FakeLoadingTrigger, platform::Behaviour>("Game.Extras.FakeLoading.FakeLoadingTrigger",
                                                        "Game/Extras/Fake Loading/Fake Loading Trigger")
        .Method<&FakeLoadingTrigger::Trigger>("Trigger");
}

}  // namespace Game::Extras::FakeLoading
