/*
 * Writes the owned flag through to its stored preference and reads or writes the option's authored
 * fields by name.
 */
#include "Game/SelectionSystem/SelectableData.h"

#include "platform/core/Archive.h"

namespace Game::SelectionSystem {

bool SelectableData::Unlock(bool unlock) {
    _isUnlocked.value(unlock);
    return unlock;
}

void SelectableData::Serialize(platform::Archive& archive) {
    platform::DataAsset::Serialize(archive);
    archive.Field("_name", _name);
    archive.Field("_description", _description);
    archive.Field("_isUnlocked", _isUnlocked);
    // The bound admits 0: such an option passes CanBeUnlocked even with 0 coins.
    archive.Field("_price", _price, platform::FieldRange::AtLeast(0));
}

}  // namespace Game::SelectionSystem
