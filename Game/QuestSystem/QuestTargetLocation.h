#pragma once
// QuestTargetLocation: puts its own transform on the current quest's target (position and rotation),
// every frame when autoUpdate is set. A missing manager, an empty quest list or a current quest
// without a target leaves the marker where it is.
//
// Reset() is the authoring tool's reset step: it picks the first QuestManager on this object or its
// children.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Game::QuestSystem {

class QuestManager;

class QuestTargetLocation : public platform::Behaviour {
public:
    void Update() override;
    void Reset();

    void UpdateTargetLocation();
    void UpdateTargetLocation(QuestManager* questManager);

    void Serialize(platform::Archive& archive) override;

    bool autoUpdate = false;
    platform::Ref<QuestManager> m_questManager;
};

}  // namespace Game::QuestSystem
