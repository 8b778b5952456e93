#pragma once
// The single-instance pattern for data assets: SingletonSO<T>::Instance() takes the first loaded T
// on first use and remembers it for the rest of the run (each new engine starts with none). A second
// T created or loaded while one is remembered logs a warning and destroys itself.
#include <typeinfo>
#include <vector>

#include "Game/TypeNames.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Ref.h"

namespace Game {

template <class T>
class SingletonSO : public platform::DataAsset {
public:
    // The remembered asset, or the first loaded T. None: an error per access, and null.
    static T* Instance() {
        if (_instance.held()) return _instance.get();
        T* found = nullptr;
        if (platform::Engine* engine = platform::Engine::Current()) {
            std::vector<T*> all;
            engine->FindObjectsOfTypeAll(all);
            if (!all.empty()) found = all.front();
        }
        _instance = platform::Ref<T>(found);
        if (found) platform::ProcessState::RegisterReset(&_instance, [] { _instance.reset(); });
        if (!_instance.held())
            platform::Log::Errorf("There is No Instance Available of type: {} !", ShortTypeName(typeid(T)));
        return _instance.get();
    }

    void Awake() override {
        T* instance = Instance();
        if (instance && instance != this) {
            platform::Log::Warning("Duplicate Instance of T has been Destroyed!", this);
            platform::Destroy(*this);
        }
    }

protected:
    SingletonSO() = default;

private:
    inline static platform::Ref<T> _instance;
};

}  // namespace Game
