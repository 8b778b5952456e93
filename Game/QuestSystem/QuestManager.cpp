/*
 * Matches a progress report to a quest, lets that quest count it, then raises the manager's own
 * events. Completing the current quest advances curentQuestIndex, which switches the quests'
 * objects and raises the start events. The index and the quests' completion flags steer both the
 * routing and the moves.
 */
#include "Game/QuestSystem/QuestManager.h"

#include "Game/QuestSystem/QuestProgressDisplay.h"
#include "platform/core/Archive.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace Game::QuestSystem {

void QuestManager::Awake() {
    ResetQuestTreeStatus();
}

void QuestManager::ResetQuestTreeStatus() {
    curentQuestIndex = 0;
    for (Quest& quest : quests) quest.ResetQuestProgress();
    // Comes after the reset loop because MoveToQuest passes over completed quests; with old flags
    // still set it would not stop at the first one.
    MoveToQuest(0);
}

Quest* QuestManager::currentQuest() {
    // The index is a public field, so it is checked on each call rather than assumed to be in
    // range.
    if (curentQuestIndex < 0 || static_cast<std::size_t>(curentQuestIndex) >= quests.size()) return nullptr;
    return &quests[static_cast<std::size_t>(curentQuestIndex)];
}

const Quest* QuestManager::currentQuest() const {
    return const_cast<QuestManager*>(this)->currentQuest();
}

void QuestManager::QuestProgressed(std::int32_t quantity, QuestType questType) {
    std::size_t found = quests.size();
    for (std::size_t i = 0; i < quests.size(); ++i) {
        if (quests[i].questType == questType && !quests[i].hasCompleted()) {
            found = i;
            break;
        }
    }
    if (found == quests.size()) return;
    const bool isCurrent = static_cast<std::int32_t>(found) == curentQuestIndex;
    // A report dropped here raises no event at all, not even onQuestsProgressed.
    if (!isCurrent && shouldBeCompletedInOrder) return;

    // Listeners may move the current quest; the quest reached stays the one counted.
    Quest& quest = quests[found];
    quest.Progress(quantity);
    if (isCurrent) {
        onCurrentQuestProgressed.Invoke(quest.currentQuantity());
        if (quest.hasCompleted()) {
            onCurrentQuestCompleted.Invoke();
            MoveToNextQuest();
        }
    }
    onQuestsProgressed.Invoke();
}

void QuestManager::MoveToQuest(std::int32_t index) {
    if (quests.empty()) return;
    const auto last = static_cast<std::int32_t>(quests.size()) - 1;
    // Out-of-range requests are clamped: with three quests, -1 becomes 0 and 7 becomes 2.
    curentQuestIndex = index < 0 ? 0 : (index > last ? last : index);
    Quest& current = quests[static_cast<std::size_t>(curentQuestIndex)];
    if (current.hasCompleted()) {
        // MoveToNextQuest calls back into MoveToQuest one index higher, so the recursion ends at
        // an uncompleted quest or past the last one. With quests 0 and 1 of three completed, a
        // move to 0 starts quest 2, and no start event fires for the two passed over.
        MoveToNextQuest();
        return;
    }
    // Everything is switched off before the current object is switched on, so an object shared by
    // two quests ends up active.
    for (Quest& quest : quests)
        if (platform::GameObject* g = quest.questGameObj.get()) g->SetActive(false);
    if (platform::GameObject* g = current.questGameObj.get()) g->SetActive(true);
    current.onQuestStart.Invoke();
    onCurrentQuestStart.Invoke();
}

void QuestManager::MoveToNextQuest() {
    // Widened so that adding one cannot overflow, whatever value the public index holds.
    const std::int64_t next = std::int64_t{curentQuestIndex} + 1;
    if (next >= 0 && static_cast<std::size_t>(next) < quests.size())
        MoveToQuest(static_cast<std::int32_t>(next));
    else
        onQuestsCompleted.Invoke();
}

bool QuestManager::IsQuestCompleted(QuestType questType) const {
    // The first quest of the kind decides the answer, even if later quests share that kind. A kind
    // that no quest has gives false.
    for (const Quest& quest : quests)
        if (quest.questType == questType) return quest.hasCompleted();
    return false;
}

void QuestManager::TryUpdateUI() {
    platform::Engine* engine = platform::Engine::Current();
    if (!engine) return;
    if (QuestProgressDisplay* display = engine->FindObjectOfType<QuestProgressDisplay>())
        display->UpdateUI(this);
}

void QuestManager::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("shouldBeCompletedInOrder", shouldBeCompletedInOrder);
    archive.Field("quests", quests);
    archive.Field("onCurrentQuestStart", onCurrentQuestStart);
    archive.Field("onCurrentQuestProgressed", onCurrentQuestProgressed);
    archive.Field("onCurrentQuestCompleted", onCurrentQuestCompleted);
    archive.Field("onQuestsProgressed", onQuestsProgressed);
    archive.Field("onQuestsCompleted", onQuestsCompleted);
}

}  // namespace Game::QuestSystem
