#include "platform/core/ProcessState.h"

#include <utility>
#include <vector>

namespace platform {

namespace {
struct Reset {
    const void* key;
    std::function<void()> fn;
};
std::vector<Reset>& Resets() {
    static std::vector<Reset> resets;
    return resets;
}
}  // namespace

void ProcessState::RegisterReset(const void* key, std::function<void()> reset) {
    for (auto& r : Resets())
        if (r.key == key) return;
    Resets().push_back({key, std::move(reset)});
}

void ProcessState::ResetAll() {
    // A reset may register another; index so that growth is safe.
    for (std::size_t i = 0; i < Resets().size(); ++i) {
        auto fn = Resets()[i].fn;
        fn();
    }
}

}  // namespace platform
