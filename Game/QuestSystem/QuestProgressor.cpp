/*
 * Sends an amount, together with this component's quest kind, to a quest manager found through the
 * current engine; the overload without an argument sends one.
 */
#include "Game/QuestSystem/QuestProgressor.h"

#include "Game/QuestSystem/QuestManager.h"
#include "platform/core/Archive.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace Game {

void QuestProgressor::QuestProgressed() {
    QuestProgressed(1);
}

void QuestProgressor::QuestProgressed(std::int32_t quantity) {
    platform::Engine* engine = platform::Engine::Current();
    // Looked up on every report, so no manager pointer is kept between calls. Having no engine
    // ends in the same warning as having no manager.
    auto* manager = engine ? engine->FindObjectOfType<QuestSystem::QuestManager>() : nullptr;
    if (!manager) {
        platform::Log::Warning(
            "QuestProgressor: no QuestManager in the loaded scenes; the progress is dropped", this);
        return;
    }
    manager->QuestProgressed(quantity, questType);
}

void QuestProgressor::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("questType", questType);
}

}  // namespace Game
