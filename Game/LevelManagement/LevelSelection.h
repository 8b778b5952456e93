#pragma once
// LevelSelection: the level selection screen. Entry i of levelsUI stands for level i of the list.
// Picking an unlocked entry saves it as the current level and either opens the detail panel or
// loads the level at once; locked entries are refused silently.
//
// - The entry marked selected is the one at the current level's position (the saved index clamped
//   into the list, see LevelsData); a list of entries without one there marks none.
// - An entry whose levelDataIndex lies outside the level list is refused with an error: clamping it
//   would select a level other than the one the entry shows, possibly a locked one.
#include <cstdint>
#include <vector>

#include "Game/BindableEvents.h"
#include "Game/LevelManagement/OptionalLevelLoaderUI.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Game::LevelManagement {

class LevelsData;
class LevelUI;

class LevelSelection : public platform::Behaviour {
public:
    void Awake() override;
    void OnEnable() override;

    LevelsData* levels() const;
    LevelUI* selectedLevelUI() const;
    // The saved current index.
    std::int32_t currentLevelIndex() const;

    // Bindable.
    // Refreshes every entry and marks the current level's entry as the selected one.
    void LoadUIData();
    void SelectLevel(LevelUI* levelUI);
    void LoadSelectedLevel();

    void Serialize(platform::Archive& archive) override;

    platform::Ref<LevelsData> _levelsData;
    // UI
    OptionalLevelLoaderUI levelLoaderUI;
    std::vector<platform::Ref<LevelUI>> levelsUI;
    // Events
    IntBindableEvent onLevelSelected;

private:
    void selectedLevelUI(LevelUI* entry);

    platform::Ref<LevelUI> selectedLevelUI_;
};

}  // namespace Game::LevelManagement
