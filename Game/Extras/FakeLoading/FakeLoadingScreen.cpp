/*
 * Runs a timer that imitates a load: Trigger queues callbacks and starts, Update advances the
 * clock and reports the ratio, and FinishLoading ends the run. At both ends the bindable event is
 * raised before the code callbacks. isLoading_ gates the steps: a start during a run is ignored,
 * and Update and FinishLoading do nothing while idle.
 */
#include "Game/Extras/FakeLoading/FakeLoadingScreen.h"

#include "platform/core/Time.h"

namespace Game::Extras::FakeLoading {

void FakeLoadingScreen::Trigger(std::function<void()> onStart, std::function<void()> onFinished) {
    if (onStart) OnLoadigStart.Subscribe(std::move(onStart));
    if (onFinished) OnLoadingFinished.Subscribe(std::move(onFinished));
    StartLoading();
}

void FakeLoadingScreen::StartLoading() {
    if (isLoading_) return;
    if (loadingScreen.get()) loadingScreen->SetActive(true);
    onLoadingStart.Invoke();
    OnLoadigStart.Raise();
    OnLoadigStart.Clear();
    loadingTimeElapsed = 0.0f;
    isLoading_ = true;
}

void FakeLoadingScreen::Update() {
    if (!isLoading_) return;
    loadingTimeElapsed +=
        useUnscaledDeltaTime ? platform::Time::unscaledDeltaTime() : platform::Time::deltaTime();
    // The test avoids a division by zero. The ratio is not clamped: 2.1 seconds elapsed out of 2
    // reports 1.05.
    progress_ = loadingTime > 0.0f ? loadingTimeElapsed / loadingTime : 1.0f;
    onLoading.Invoke(progress_);
    if (loadingTimeElapsed >= loadingTime) FinishLoading();
}

void FakeLoadingScreen::FinishLoading() {
    if (!isLoading_) return;
    loadingTimeElapsed = 0.0f;
    onLoadingFinished.Invoke();
    OnLoadingFinished.Raise();
    OnLoadingFinished.Clear();
    if (loadingScreen.get()) loadingScreen->SetActive(false);
    isLoading_ = false;
}

void FakeLoadingScreen::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("useUnscaledDeltaTime", useUnscaledDeltaTime);
    archive.Field("loadingScreen", loadingScreen);
    archive.Field("loadingTime", loadingTime);
    archive.Field("onLoadingStart", onLoadingStart);
    archive.Field("onLoading", onLoading);
    archive.Field("onLoadingFinished", onLoadingFinished);
}

}  // namespace Game::Extras::FakeLoading
