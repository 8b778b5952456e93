#pragma once
// LevelData: one playable level — its texts, icon, optional extra scene, content template, the two
// rewards of its end screen, and its saved progress. The asset itself is read-only at run time: the
// four saved values live in the preference store under keys authored per level (no key is composed
// from names or indices), and every read goes to the store.
//
// Authored field groups (inspector headers): "References" from `_scene`, "Rewarding" from
// `_completeReward`, "Saveable Data" from `isUnlocked`.
#include <cstdint>
#include <string>

#include "Game/PlayerPrefValue.h"
#include "Game/RewardSystem/RewardData.h"
#include "Game/SceneManagement/OptionalSceneID.h"
#include "platform/content/TemplateRef.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Ref.h"

namespace platform {
class Sprite;
}

namespace Game::LevelManagement {

class Level;

class LevelData : public platform::DataAsset {
public:
    const std::string& LevelName() const { return levelName; }
    const std::string& Description() const { return description; }
    platform::Sprite* Icon() const;
    const OptionalSceneID& scene() const { return _scene; }
    Level* LevelPrefab() const;
    // Copies that share the authored amount sources (a random amount reads the same draw).
    RewardSystem::RewardData completeReward() const { return _completeReward; }
    RewardSystem::RewardData failedReward() const { return _failedReward; }

    bool IsUnlocked() const { return isUnlocked.value(); }
    bool HasCompleted() const { return hasCompleted.value(); }
    std::int32_t Score() const { return currentScore.value(); }
    std::int32_t HighScore() const { return highScore.value(); }

    // Bindable.
    void Unlock(bool active);
    void Complete(bool active);
    // Saves the last score and raises the high score when the new score is greater.
    void SetScore(std::int32_t value);
    // Saves the high score unconditionally (it may go down).
    void SetHighScore(std::int32_t value);

    void Serialize(platform::Archive& archive) override;

    std::string levelName;
    std::string description;
    platform::Ref<platform::Sprite> icon;
    // References
    OptionalSceneID _scene;
    // Loaded when the level is played, not when the list of levels loads.
    platform::TemplateRef<Level> levelPrefab;
    // Rewarding
    RewardSystem::RewardData _completeReward;
    RewardSystem::RewardData _failedReward;
    // Saveable Data
    PlayerPrefBool isUnlocked;
    PlayerPrefBool hasCompleted;
    PlayerPrefInt currentScore;
    PlayerPrefInt highScore;
};

}  // namespace Game::LevelManagement
