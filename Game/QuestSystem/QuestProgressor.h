#pragma once
// QuestProgressor: lets any authored event report progress of one quest kind to the first quest
// manager of the loaded scenes. With no manager loaded the report is dropped with a warning.
#include <cstdint>

#include "Game/QuestSystem/QuestType.h"
#include "platform/core/Behaviour.h"

namespace Game {

class QuestProgressor : public platform::Behaviour {
public:
    void QuestProgressed();
    void QuestProgressed(std::int32_t quantity);

    void Serialize(platform::Archive& archive) override;

    QuestSystem::QuestType questType = QuestSystem::QuestType::Default;
};

}  // namespace Game
