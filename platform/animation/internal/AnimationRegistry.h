#pragma once
// The enabled animators and constraints, in the order they were enabled. Process-wide like the engine's
// other registries (one engine runs at a time); components join in OnEnable and leave in OnDisable and
// when destroyed.
#include <algorithm>
#include <vector>

namespace platform {
class Animator;
class TransformConstraint;
}  // namespace platform

namespace platform::detail {

template <class T>
class EnabledList {
public:
    void Add(T* item) {
        if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
    }
    void Remove(T* item) {
        auto it = std::find(items_.begin(), items_.end(), item);
        if (it != items_.end()) items_.erase(it);
    }
    const std::vector<T*>& items() const { return items_; }

private:
    std::vector<T*> items_;
};

EnabledList<Animator>& EnabledAnimators();
EnabledList<TransformConstraint>& EnabledConstraints();

}  // namespace platform::detail
