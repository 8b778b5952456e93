/*
 * Describes four quest components to the type registry. Each Register call names a class and its
 * Behaviour base, and the Method calls chained to it add member functions under a string name.
 * These strings are separate from the C++ identifiers, so renaming a class or method in code
 * leaves them unchanged.
 */
#include "Game/QuestSystem/QuestSystemTypes.h"

#include "Game/QuestSystem/QuestManager.h"
#include "Game/QuestSystem/QuestProgressDisplay.h"
#include "Game/QuestSystem/QuestProgressor.h"
#include "Game/QuestSystem/QuestTargetLocation.h"
#include "platform/reflect/TypeRegistry.h"

namespace Game::QuestSystem {

void RegisterQuestSystemTypes(platform::TypeRegistry& registry) {
    using platform::Behaviour;
    // The manager's QuestProgressed, which takes a quantity and a kind, is not in this list;
    // QuestProgressor below offers the quantity alone and supplies the kind from its own field.
    registry
        .Register<QuestManager, Behaviour>("Game.QuestSystem.QuestManager", "Game/Quest System/Quest Manager")
        .Method<&QuestManager::ResetQuestTreeStatus>("ResetQuestTreeStatus")
        .Method<&QuestManager::MoveToQuest>("MoveToQuest")
        .Method<&QuestManager::MoveToNextQuest>("MoveToNextQuest")
        .Method<&QuestManager::TryUpdateUI>("TryUpdateUI");
    // QuestProgressed is overloaded, so its bare address would be ambiguous as a template
    // argument; each cast selects one signature. Both go under the same name and differ only in
    // their parameters.
    registry
        .Register<QuestProgressor, Behaviour>("Game.QuestProgressor", "Game/Quest System/Quest Progressor")
        .Method<static_cast<void (QuestProgressor::*)()>(&QuestProgressor::QuestProgressed)>(
            "QuestProgressed")
        .Method<static_cast<void (QuestProgressor::*)(std::int32_t)>(&QuestProgressor::QuestProgressed)>(
            "QuestProgressed");
    registry
        .Register<QuestProgressDisplay, Behaviour>("Game.QuestSystem.QuestProgressDisplay",
                                                   "Game/Quest System/Quest Progress UI")
        .Method<&QuestProgressDisplay::UpdateUI>("UpdateUI");
    using QTL = QuestTargetLocation;
    // The casts again separate two overloads: one uses the stored manager, the other the manager
    // passed in.
    registry
        .Register<QTL, Behaviour>("Game.QuestSystem.QuestTargetLocation",
                                  "Game/Quest System/Quest Target Location")
        .Method<static_cast<void (QTL::*)()>(&QTL::UpdateTargetLocation)>("UpdateTargetLocation")
        .Method<static_cast<void (QTL::*)(QuestManager*)>(&QTL::UpdateTargetLocation)>(
            "UpdateTargetLocation");
}

}  // namespace Game::QuestSystem
