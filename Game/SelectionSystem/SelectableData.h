#pragma once
// SelectableData: one option of a selection screen (a drone in this game): a name, a description, a
// price in coins and a saved "owned" flag. The flag lives in the preference store under the asset's
// authored key; its authored default makes an option free from the start. Content with a negative
// price is refused at load.
#include <cstdint>
#include <string>

#include "Game/PlayerPrefValue.h"
#include "platform/core/DataAsset.h"

namespace Game::SelectionSystem {

class SelectableData : public platform::DataAsset {
public:
    const std::string& Name() const { return _name; }
    const std::string& description() const { return _description; }
    // Read from the store on every access.
    bool isUnlocked() const { return _isUnlocked.value(); }
    std::int32_t price() const { return _price; }

    // Saves `unlock` as the owned flag and returns it.
    bool Unlock(bool unlock);
    bool CanBeUnlocked(std::int32_t currentCoins) const { return currentCoins >= _price; }

    void Serialize(platform::Archive& archive) override;

    std::string _name;
    std::string _description;
    PlayerPrefBool _isUnlocked;
    std::int32_t _price = 0;
};

}  // namespace Game::SelectionSystem
