#pragma once
// FakeLoadingScreen: shows a loading screen for `loadingTime` seconds (scaled time, or real time with
// `useUnscaledDeltaTime`) and reports the progress every frame, loading nothing.
//
// Trigger registers one-shot callbacks: a start callback runs at the next start (at once when idle),
// a finish callback at the next finish - a Trigger during a running fake loading therefore finishes
// with it. A loadingTime of 0 or less finishes on the first frame with a progress of 1.
#include <functional>

#include "Game/BindableEvents.h"
#include "platform/core/Archive.h"
#include "platform/core/Behaviour.h"
#include "platform/core/CallbackList.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace Game::Extras::FakeLoading {

class FakeLoadingScreen : public platform::Behaviour {
public:
    void Trigger(std::function<void()> onStart, std::function<void()> onFinished);

    bool IsLoading() const { return isLoading_; }
    float progress() const { return progress_; }

    void Update() override;
    void Serialize(platform::Archive& archive) override;

    // Authored.
    bool useUnscaledDeltaTime = false;
    platform::Ref<platform::GameObject> loadingScreen;
    float loadingTime = 0.0f;
    VoidBindableEvent onLoadingStart;
    FloatBindableEvent onLoading;
    VoidBindableEvent onLoadingFinished;

    // One-shot code callbacks, cleared after each start / finish.
    platform::CallbackList<> OnLoadigStart;
    platform::CallbackList<> OnLoadingFinished;

    // Run-time.
    float loadingTimeElapsed = 0.0f;

protected:
    void IsLoading(bool value) { isLoading_ = value; }

private:
    void StartLoading();
    void FinishLoading();

    bool isLoading_ = false;
    float progress_ = 0.0f;
};

}  // namespace Game::Extras::FakeLoading
