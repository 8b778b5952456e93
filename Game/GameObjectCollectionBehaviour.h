#pragma once
// A list of scene objects that bindable events can switch on and off, all together or one at random.
// Entries whose object is gone are skipped.
#include "Game/BaseCollectionBehaviour.h"

namespace Game {

class GameObjectCollectionBehaviour
    : public BaseCollectionBehaviour<platform::Ref<platform::GameObject>, GameObjectCollection> {
public:
    void EnableAll() { EnableAll(true); }
    void DisableAll() { EnableAll(false); }
    // Sets every object of the list active (or inactive), in list order.
    void EnableAll(bool active);
    // Activates / deactivates one item chosen by GetRandom().
    void EnableRandom();
    void DisableRandom();
};

}  // namespace Game
