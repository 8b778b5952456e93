#pragma once
// DroneSelectable: a drone on the selection screen, with its three ratings on a 0 to 100 scale.
#include "Game/SelectionSystem/SelectableData.h"

namespace Game::Custom {

class DroneSelectable : public SelectionSystem::SelectableData {
public:
    void Serialize(platform::Archive& archive) override {
        SelectableData::Serialize(archive);
        archive.Field("accuracy", accuracy, platform::FieldRange{0, 100});
        archive.Field("damage", damage, platform::FieldRange{0, 100});
        archive.Field("power", power, platform::FieldRange{0, 100});
    }

    float accuracy = 0.0f;
    float damage = 0.0f;
    float power = 0.0f;
};

}  // namespace Game::Custom
