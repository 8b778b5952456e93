/*
 * Adds reported amounts to one quest's run-time total, raises the events that follow from it, and
 * names the authored fields for the archive.
 */
#include "Game/QuestSystem/Quest.h"

#include <limits>

#include "platform/core/Archive.h"

namespace Game::QuestSystem {

void Quest::Progress(std::int32_t quatnity) {
    // Adding in 64 bits keeps the sum exact before the clamp: 2147483647 + 1 gives 2147483648 here
    // and is stored as 2147483647.
    const std::int64_t sum = std::int64_t{currentQuantity_} + quatnity;
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    currentQuantity_ = static_cast<std::int32_t>(sum < lo ? lo : (sum > hi ? hi : sum));
    onQuestProgressed.Invoke(currentQuantity_);
    if (!hasCompleted_ && hasRequireQuantiy()) {
        // Set before the event, so a listener that calls Progress again cannot fire
        // onQuestCompleted a second time.
        hasCompleted_ = true;
        onQuestCompleted.Invoke();
    }
}

void Quest::ResetQuestProgress() {
    hasCompleted_ = false;
    currentQuantity_ = 0;
}

void Quest::Serialize(platform::Archive& archive) {
    archive.Field("name", name);
    archive.Field("description", description);
    archive.Field("questType", questType);
    archive.Field("requiredQuantity", requiredQuantity);
    archive.Field("questGameObj", questGameObj);
    archive.Field("questTargetLocation", questTargetLocation);
    archive.Field("onQuestStart", onQuestStart);
    archive.Field("onQuestProgressed", onQuestProgressed);
    archive.Field("onQuestCompleted", onQuestCompleted);
}

}  // namespace Game::QuestSystem
