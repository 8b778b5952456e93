/*
 * Wraps the level's authored references and its saved values: accessors resolve the references,
 * and the setters write through the preference fields rather than into plain members.
 */
#include "Game/LevelManagement/LevelData.h"

#include "Game/LevelManagement/Level.h"
#include "platform/render/Sprite.h"

namespace Game::LevelManagement {

platform::Sprite* LevelData::Icon() const {
    return icon.get();
}

Level* LevelData::LevelPrefab() const {
    return levelPrefab.get();
}

void LevelData::Unlock(bool active) {
    isUnlocked.value(active);
}

void LevelData::Complete(bool active) {
    hasCompleted.value(active);
}

// The high score is compared with the score read back from the preference, not with the argument.
// With a high score of 50, setting 70 saves 70 in both; setting 40 afterwards makes the score 40
// and leaves the high score at 70.
void LevelData::SetScore(std::int32_t value) {
    currentScore.value(value);
    const std::int32_t saved = currentScore.value();
    if (highScore.value() < saved) highScore.value(saved);
}

void LevelData::SetHighScore(std::int32_t value) {
    highScore.value(value);
}

void LevelData::Serialize(platform::Archive& archive) {
    platform::DataAsset::Serialize(archive);
    archive.Field("levelName", levelName);
    archive.Field("description", description);
    archive.Field("icon", icon);
    archive.Field("_scene", _scene);
    archive.Field("levelPrefab", levelPrefab);
    archive.Field("_completeReward", _completeReward);
    archive.Field("_failedReward", _failedReward);
    archive.Field("isUnlocked", isUnlocked);
    archive.Field("hasCompleted", hasCompleted);
    archive.Field("currentScore", currentScore);
    archive.Field("highScore", highScore);
}

}  // namespace Game::LevelManagement
