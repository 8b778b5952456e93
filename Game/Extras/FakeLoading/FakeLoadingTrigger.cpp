/*
 * Looks up a fake loading screen at the moment of the call and hands it two callbacks that raise
 * this object's own events. Nothing happens when there is no current engine or no screen.
 */
#include "Game/Extras/FakeLoading/FakeLoadingTrigger.h"

#include "Game/Extras/FakeLoading/FakeLoadingScreen.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

namespace Game::Extras::FakeLoading {

void FakeLoadingTrigger::Trigger() {
    platform::Engine* engine = platform::Engine::Current();
    FakeLoadingScreen* screen = engine ? engine->FindObjectOfType<FakeLoadingScreen>() : nullptr;
    if (!screen) return;
    // The screen may outlive this trigger: the callbacks reach it only while it exists.
    platform::Ref<FakeLoadingTrigger> self(this);
    // With an idle screen, onStart is raised inside this call, while onFinish comes from a later
    // Update of the screen.
    screen->Trigger(
        [self] {
            if (FakeLoadingTrigger* t = self.get()) t->onStart.Invoke();
        },
        [self] {
            if (FakeLoadingTrigger* t = self.get()) t->onFinish.Invoke();
        });
}

void FakeLoadingTrigger::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("onStart", onStart);
    archive.Field("onFinish", onFinish);
}

}  // namespace Game::Extras::FakeLoading
