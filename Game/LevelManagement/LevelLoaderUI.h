#pragma once
// LevelLoaderUI: the level detail panel — name, description and completion reward of the level the
// selection screen chose, and a load button (Load). Hidden until Show; hiding it again is left to
// authored buttons.
#include <cstdint>

#include "Game/LevelManagement/OptionalRewardUI.h"
#include "Game/OptionalTextSetter.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Game::LevelManagement {

class LevelData;
class LevelSelection;

class LevelLoaderUI : public platform::Behaviour {
public:
    // Fills the panel from level `index` of the manager's list and activates it. An index with no
    // level there logs an error and leaves the panel as it was.
    void Show(LevelSelection* manager, std::int32_t index);
    // Bindable. Loads the level the selection saved as current.
    void Load();

    void Serialize(platform::Archive& archive) override;

    OptionalTextSetter levelName;
    OptionalTextSetter levelDescription;
    OptionalRewardUI rewardUI;

    // Run-time.
    std::int32_t levelDataIndex = 0;
    platform::Ref<LevelSelection> levelSelection;

private:
    LevelData* levelData() const;
};

}  // namespace Game::LevelManagement
