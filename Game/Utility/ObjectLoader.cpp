#include "Game/Utility/ObjectLoader.h"

#include <utility>

#include "platform/core/Time.h"

namespace Game::Utility {

void ObjectLoader::Load(const Objects& toLoad, const Objects& toDeLoad) {
    if (isLoading_) return;
    objsToLoad = toLoad;
    objsToDeLoad = toDeLoad;
    routine_ = StartRoutine(SwapRoutine());
}

platform::Routine ObjectLoader::SwapRoutine() {
    isLoading_ = true;
    loadingTime = 0.0f;
    if (loadingScreen.get()) loadingScreen->SetActive(true);
    onLoadingStart.Invoke();
    // Taken out first: hiding an object may disable this loader and end the swap meanwhile.
    Objects toDeLoad = std::exchange(objsToDeLoad, {});
    for (auto& object : toDeLoad)
        if (object.get()) object->SetActive(false);

    while (loadingTime < consistentLoadingTime.value) co_await platform::EndOfFrame{};

    Objects toLoad = std::exchange(objsToLoad, {});
    for (auto& object : toLoad)
        if (object.get()) object->SetActive(true);
    isLoading_ = false;
    routine_ = {};
    onLoadingFinished.Invoke();
    if (loadingScreen.get()) loadingScreen->SetActive(false);
}

void ObjectLoader::Update() {
    if (!isLoading_) return;
    loadingTime += platform::Time::unscaledDeltaTime();
    const float duration = consistentLoadingTime.value;
    onLoading.Invoke(duration > 0.0f ? loadingTime / duration : 1.0f);
}

void ObjectLoader::OnDisable() {
    if (!isLoading_) return;
    if (routine_) StopRoutine(routine_);
    routine_ = {};
    isLoading_ = false;
    objsToLoad.clear();
    objsToDeLoad.clear();
    if (loadingScreen.get()) loadingScreen->SetActive(false);
}

void ObjectLoader::Serialize(platform::Archive& archive) {
    SingletonBehaviour::Serialize(archive);
    archive.Field("loadingScreen", loadingScreen);
    archive.Field("consistentLoadingTime", consistentLoadingTime);
    archive.Field("onLoadingStart", onLoadingStart);
    archive.Field("onLoading", onLoading);
    archive.Field("onLoadingFinished", onLoadingFinished);
}

}  // namespace Game::Utility
