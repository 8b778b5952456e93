#pragma once
// LevelUI: one entry of the level selection screen — the level's number (from 1), and its locked,
// selected and completed marks. The entry's button calls OnLevelClicked.
#include <cstdint>

#include "Game/Optional.h"
#include "Game/OptionalTextSetter.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Game::LevelManagement {

class LevelData;
class LevelSelection;

class LevelUI : public platform::Behaviour {
public:
    void OnEnable() override;

    LevelData* levelData() const;
    std::int32_t levelDataIndex() const { return m_levelDataIndex; }

    // Bindable.
    void SetUp(LevelSelection* manager);
    // Does nothing until both the selection screen and the level are set.
    void UpdateUI();
    void OnLevelClicked();
    void Select(bool select);

    void Serialize(platform::Archive& archive) override;

    platform::Ref<LevelData> m_levelData;
    std::int32_t m_levelDataIndex = 0;
    OptionalTextSetter levelNoText;
    OptionalGameObject lockedStatus;
    OptionalGameObject selectedStatus;
    OptionalGameObject playedStatus;

    // Run-time.
    platform::Ref<LevelSelection> levelSelection;
    bool isSelected = false;
};

}  // namespace Game::LevelManagement
