/*
 * Links a level's start event to the objective panel. Awake subscribes and keeps the level handle
 * and the token, which OnDestroy needs to unsubscribe. The gameplay utility is looked up on each
 * call, so it has to exist when the level starts, not when this component awakes.
 */
#include "Game/Utility/LevelUtility.h"

#include "Game/DialogueSystem/DialoguePlayer.h"
#include "Game/LevelManagement/Level.h"
#include "Game/Utility/GameplayUtility.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace Game::Utility {

void LevelUtility::Awake() {
    LevelManagement::Level* level = gameObject().GetComponent<LevelManagement::Level>();
    if (!level) {
        platform::Log::Error("LevelUtility needs a Level on its own object: the objective will not be shown",
                             this);
        return;
    }
    level_ = platform::Ref<LevelManagement::Level>(level);
    // The listener holds a handle, so a call that arrives after this component is gone does
    // nothing.
    platform::Ref<LevelUtility> self(this);
    startToken_ = level->onLevelStart.AddListener([self] {
        if (LevelUtility* utility = self.get()) utility->ShowObjectivePanel();
    });
}

void LevelUtility::OnDestroy() {
    // The handle is empty if Awake found no Level, or if the level was destroyed first; then there
    // is no listener to remove.
    if (LevelManagement::Level* level = level_.get()) level->onLevelStart.RemoveListener(startToken_);
    level_.reset();
}

void LevelUtility::ShowObjectivePanel() {
    GameplayUtility* gameplay = GameplayUtility::Instance();
    DialogueSystem::DialoguePlayer* panel = gameplay ? gameplay->objectivePanel.get() : nullptr;
    if (!panel) {
        if (gameplay)
            platform::Log::Error("The gameplay utility has no objective panel: the objective is not shown",
                                 this);
        return;
    }
    // The tree is assigned before activation, so whatever the panel does on becoming active
    // already sees this objective.
    panel->dialogueTree = objective;
    panel->gameObject().SetActive(true);
}

void LevelUtility::PauseGame(bool active) {
    if (GameplayUtility* gameplay = GameplayUtility::Instance()) gameplay->PauseGame(active);
}

void LevelUtility::EnableControls(bool active) {
    if (GameplayUtility* gameplay = GameplayUtility::Instance()) gameplay->EnableControls(active);
}

void LevelUtility::EnterGameplay() {
    if (GameplayUtility* gameplay = GameplayUtility::Instance()) gameplay->PauseGame(false);
}

void LevelUtility::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("objective", objective);
}

}  // namespace Game::Utility
