#pragma once
// QuestManager: an ordered list of quests inside a scene, the current one among them, and the routing
// of progress reports to the quest they count for.
//
// A report of a kind goes to the first uncompleted quest of that kind. In the ordered mode
// (shouldBeCompletedInOrder) it counts only when that quest is the current one; otherwise it counts for
// whichever quest it reaches, and the current quest changes only when the current quest itself
// completes. Moving on passes over quests that were completed out of order; after the last quest
// onQuestsCompleted fires and the index stays on the last quest. State lives in memory only and
// restarts from the first quest whenever the manager is created.
//
// An empty list is an authoring error that is handled quietly: there is no current quest, moves do
// nothing and every report is ignored.
#include <cstdint>
#include <vector>

#include "Game/BindableEvents.h"
#include "Game/QuestSystem/Quest.h"
#include "Game/QuestSystem/QuestType.h"
#include "platform/core/Behaviour.h"

namespace Game::QuestSystem {

class QuestManager : public platform::Behaviour {
public:
    void Awake() override;

    void ResetQuestTreeStatus();
    void QuestProgressed(std::int32_t quantity, QuestType questType);
    void MoveToQuest(std::int32_t index);
    void MoveToNextQuest();
    bool IsQuestCompleted(QuestType questType) const;
    void TryUpdateUI();

    // The quest at curentQuestIndex; null when the list is empty or the index is out of it.
    Quest* currentQuest();
    const Quest* currentQuest() const;

    void Serialize(platform::Archive& archive) override;

    bool shouldBeCompletedInOrder = true;
    std::vector<Quest> quests;
    VoidBindableEvent onCurrentQuestStart;
    IntBindableEvent onCurrentQuestProgressed;
    VoidBindableEvent onCurrentQuestCompleted;
    VoidBindableEvent onQuestsProgressed;
    VoidBindableEvent onQuestsCompleted;
    std::int32_t curentQuestIndex = 0;
};

}  // namespace Game::QuestSystem
