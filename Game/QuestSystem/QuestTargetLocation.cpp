/*
 * Copies the placement of the current quest's target onto this object. The per-frame path and the
 * call without arguments both pass the stored manager to the overload that does the work, so the
 * null checks sit in one place.
 */
#include "Game/QuestSystem/QuestTargetLocation.h"

#include "Game/QuestSystem/QuestManager.h"
#include "platform/core/Archive.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace Game::QuestSystem {

void QuestTargetLocation::Update() {
    if (autoUpdate) UpdateTargetLocation(m_questManager.get());
}

void QuestTargetLocation::Reset() {
    m_questManager = platform::Ref<QuestManager>(GetComponentInChildren<QuestManager>(true));
}

void QuestTargetLocation::UpdateTargetLocation() {
    UpdateTargetLocation(m_questManager.get());
}

void QuestTargetLocation::UpdateTargetLocation(QuestManager* questManager) {
    if (!questManager) return;
    // Asked for afresh on each call, so the marker follows the manager to another quest without
    // listening to its events.
    const Quest* quest = questManager->currentQuest();
    if (!quest) return;
    platform::Transform* target = quest->GetQuestLocation().get();
    if (!target) return;
    transform().SetPositionAndRotation(target->position(), target->rotation());
}

void QuestTargetLocation::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("autoUpdate", autoUpdate);
    archive.Field("m_questManager", m_questManager);
}

}  // namespace Game::QuestSystem
