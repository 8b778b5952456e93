#pragma once
// PhysicsSettings: the project's physics settings as an authored data asset: layer names, the layer
// collision matrix (as the list of layer pairs that do not collide), gravity and whether queries hit
// triggers by default. It applies itself when it is created or loaded, and a PhysicsSystem added later
// applies the newest live one. Layers in `ignoredCollisions` are given by name or by number ("8").
#include <string>
#include <vector>

#include "platform/core/DataAsset.h"
#include "platform/core/Math.h"

namespace platform {

class PhysicsSystem;

class PhysicsSettings : public DataAsset {
public:
    struct LayerName {
        std::int32_t layer = 0;
        std::string name;
        void Serialize(Archive& archive);
    };
    struct LayerPair {
        std::string layerA;
        std::string layerB;
        void Serialize(Archive& archive);
    };

    std::vector<LayerName> layerNames;
    std::vector<LayerPair> ignoredCollisions;
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers = true;

    // Sets the layer names, then configures the current engine's physics system, if any.
    void Apply() const;
    void ApplyTo(PhysicsSystem& system) const;

    void Serialize(Archive& archive) override;
    void Awake() override;
};

}  // namespace platform
