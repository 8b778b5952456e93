#pragma once
// The single-instance pattern for components: SingletonBehaviour<T>::Instance() finds the one active T
// of the loaded scenes on first use and remembers it until it is destroyed, so a manager in a newly
// loaded scene is found on the next use.
//
// - When several exist, the remembered one (or the first the search finds, in the engine's scene and
//   hierarchy order) survives; every other one destroys its whole scene object when created.
// - A deriving class that does more when created calls SingletonBehaviour<T>::Awake() first; one that
//   does more when destroyed calls SingletonBehaviour<T>::OnDestroy().
// - The remembered instance is process state: each new engine starts with none.
#include <typeinfo>

#include "Game/TypeNames.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Ref.h"

namespace Game {

template <class T>
class SingletonBehaviour : public platform::Behaviour {
public:
    // The remembered instance, searching for it when none is remembered. The test is only whether a
    // reference is held, so a remembered instance that is gone without its destruction step having
    // run reads as null. No instance: a warning per access, and null.
    static T* Instance() {
        if (_instance.held()) return _instance.get();
        platform::Engine* engine = platform::Engine::Current();
        Remember(engine ? engine->FindObjectOfType<T>() : nullptr);
        if (!_instance.held())
            platform::Log::Warningf("There is No Instance Available of type: {} !", ShortTypeName(typeid(T)));
        return _instance.get();
    }

    void Awake() override {
        // A remembered instance that no longer exists cannot be the survivor: look again.
        if (_instance.held() && !_instance.get()) _instance.reset();
        if (Instance() != this) platform::Destroy(gameObject());
    }

    // Compares with the remembered instance without searching: a component being destroyed must not
    // start a search (which would warn when it was the last one).
    void OnDestroy() override {
        if (_instance.get() == this) _instance.reset();
    }

protected:
    SingletonBehaviour() = default;

private:
    static void Remember(T* found) {
        _instance = platform::Ref<T>(found);
        if (found) platform::ProcessState::RegisterReset(&_instance, [] { _instance.reset(); });
    }

    inline static platform::Ref<T> _instance;
};

}  // namespace Game
