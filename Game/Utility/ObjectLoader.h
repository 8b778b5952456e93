#pragma once
// ObjectLoader: swaps which scene objects are active behind a loading screen that lasts
// `consistentLoadingTime` seconds of real time (its enabled flag is not consulted). The objects to
// hide go at the start of the swap, the objects to show appear at its end; a duration of 0 swaps
// within the call to Load.
//
// A loader disabled during a swap (for example by hiding its own object) abandons the swap: the
// loading screen hides and later swaps are accepted again; the objects to show stay hidden.
#include <vector>

#include "Game/BindableEvents.h"
#include "Game/Optional.h"
#include "Game/SingletonBehaviour.h"
#include "platform/core/Archive.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace Game::Utility {

class ObjectLoader : public SingletonBehaviour<ObjectLoader> {
public:
    using Objects = std::vector<platform::Ref<platform::GameObject>>;

    // Ignored while a swap runs.
    void Load(const Objects& toLoad, const Objects& toDeLoad);

    bool IsLoading() const { return isLoading_; }

    void Update() override;
    void OnDisable() override;
    void Serialize(platform::Archive& archive) override;

    // Run-time: the objects of the current swap.
    Objects objsToLoad;
    Objects objsToDeLoad;
    // Authored.
    platform::Ref<platform::GameObject> loadingScreen;
    OptionalFloat consistentLoadingTime{true, 5.0f};
    VoidBindableEvent onLoadingStart;
    FloatBindableEvent onLoading;
    VoidBindableEvent onLoadingFinished;
    // Run-time.
    float loadingTime = 0.0f;

protected:
    void IsLoading(bool value) { isLoading_ = value; }

private:
    platform::Routine SwapRoutine();

    bool isLoading_ = false;
    platform::RoutineHandle routine_{};
};

}  // namespace Game::Utility
