#pragma once
// Quest: one counted objective, authored inside a QuestManager's list.
//
// Progress(quantity) adds to currentQuantity and reports the new total through onQuestProgressed; the
// first time the total reaches requiredQuantity the quest completes and onQuestCompleted fires, once.
// Progress after completion still adds up and still reports, but never completes again. The total
// saturates at the limits of a 32-bit integer instead of wrapping, so a flood of reports can never turn
// a completed count negative. Progress is run-time state only: it is not visited, so every copy and
// every load starts from zero.
#include <cstdint>
#include <string>

#include "Game/BindableEvents.h"
#include "Game/QuestSystem/QuestType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace Game::QuestSystem {

class Quest {
public:
    Quest() = default;
    // Moved, never copied: a quest's events hold its listeners.
    Quest(Quest&&) noexcept = default;
    Quest& operator=(Quest&&) noexcept = default;
    Quest(const Quest&) = delete;
    Quest& operator=(const Quest&) = delete;

    void Progress(std::int32_t quatnity);
    void ResetQuestProgress();
    platform::Ref<platform::Transform> GetQuestLocation() const { return questTargetLocation; }

    std::int32_t currentQuantity() const { return currentQuantity_; }
    bool hasCompleted() const { return hasCompleted_; }
    bool hasRequireQuantiy() const { return currentQuantity_ >= requiredQuantity; }

    void Serialize(platform::Archive& archive);

    std::string name;
    std::string description;
    QuestType questType = QuestType::Default;
    std::int32_t requiredQuantity = 0;
    platform::Ref<platform::GameObject> questGameObj;
    VoidBindableEvent onQuestStart;
    IntBindableEvent onQuestProgressed;
    VoidBindableEvent onQuestCompleted;

private:
    std::int32_t currentQuantity_ = 0;
    bool hasCompleted_ = false;
    platform::Ref<platform::Transform> questTargetLocation;
};

}  // namespace Game::QuestSystem
