#pragma once
// Progress over a list of asynchronous operations (scene loads and unloads). Elements may be raw
// pointers, shared pointers or references to operations; a null element counts as an operation that
// is done (progress 1), so a list with a missing entry cannot hang a loading screen.
//
// An empty list is done, and its progress is 1 to agree with that (a mean over no operations would
// be 0 / 0).
#include <functional>
#include <memory>
#include <ranges>
#include <type_traits>

#include "platform/content/AsyncOperation.h"

namespace Game {

class AsyncUtility {
public:
    AsyncUtility() = delete;

    // True when every operation reports done; true for an empty list.
    template <std::ranges::input_range R>
    static bool IsDone(const R& asyncOperations) {
        for (const auto& op : asyncOperations) {
            const platform::AsyncOperation* p = Get(op);
            if (p && !p->isDone()) return false;
        }
        return true;
    }

    // The arithmetic mean of the operations' progress values (each 0 to 1).
    template <std::ranges::input_range R>
    static float GetProgress(const R& asyncOperations) {
        float sum = 0.0f;
        int count = 0;
        for (const auto& op : asyncOperations) {
            const platform::AsyncOperation* p = Get(op);
            sum += p ? p->progress() : 1.0f;
            ++count;
        }
        return count == 0 ? 1.0f : sum / static_cast<float>(count);
    }

private:
    static const platform::AsyncOperation* Get(const platform::AsyncOperation* p) { return p; }
    static const platform::AsyncOperation* Get(const platform::AsyncOperation& r) { return &r; }
    template <class P>
    requires requires(const P& p) { p.get(); }
    static const platform::AsyncOperation* Get(const P& p) { return p.get(); }
    static const platform::AsyncOperation* Get(const std::reference_wrapper<platform::AsyncOperation>& r) {
        return &r.get();
    }
};

}  // namespace Game
