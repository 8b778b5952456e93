#pragma once
// A variable asset holding a persisted integer. Its number is read and written through the held
// PlayerPrefInt (`variable.value().value()`); writing the number that way persists it without
// assigning the asset, so its subscribers are not called. Assigning the asset (even its own
// PlayerPrefInt again) calls them with the PlayerPrefInt.
#include "Game/BaseVariableSO.h"
#include "Game/PlayerPrefValue.h"

namespace Game {

class PlayerPrefIntVariableSO : public BaseVariableSO<PlayerPrefInt> {
public:
    // The persisted number, read from the store now.
    std::int32_t number() const { return m_Value.value(); }
    // Persists a number without assigning the asset.
    void number(std::int32_t value) { m_Value.value(value); }
};

}  // namespace Game
