/*
 * Gives ads generation-checked keys to their slots and forwards commands to the SDK; weak
 * references leave ownership with the ads' holders.
 */
#include "platform/ads/internal/AdHub.h"

#include "platform/ads/internal/SimulatedSdk.h"

namespace platform::ads::detail {

AdKey AdHub::Attach(const std::shared_ptr<AdObject>& object) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = std::uint32_t(slots_.size());
        slots_.emplace_back();
    }
    // Bound only after emplace_back, which can move the slots.
    Slot& s = slots_[index];
    s.object = object;
    s.used = true;
    return AdKey{index, s.generation};
}

void AdHub::Detach(AdKey key) {
    if (key.index == 0 || key.index >= slots_.size()) return;
    Slot& s = slots_[key.index];
    if (!s.used || s.generation != key.generation) return;
    s.object.reset();
    s.used = false;
    // Invalidates old keys before reuse: once key {1, 1} is detached, the next ad in slot 1 gets
    // {1, 2}, and {1, 1} resolves to null.
    ++s.generation;
    free_.push_back(key.index);
}

std::shared_ptr<AdObject> AdHub::Resolve(AdKey key) const {
    if (key.index == 0 || key.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[key.index];
    if (!s.used || s.generation != key.generation) return nullptr;
    return s.object.lock();
}

void AdHub::Send(SdkCommand command) {
    if (!sdk) return;
    // Stamped with the frame's time, not the moment of the call.
    command.at = now;
    sdk->Send(std::move(command));
}

}  // namespace platform::ads::detail
