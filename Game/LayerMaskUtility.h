#pragma once
// Layer mask tests and layer assignment.
//
// SetLayer with `includeChildren` gives the layer to the object and to every descendant, active or
// not, so that a spawned object's whole hierarchy (colliders on children, parts switched on later)
// falls under the same physics layer rules as the object itself.
#include <cstdint>

#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"

namespace Game {

class LayerMaskUtility {
public:
    LayerMaskUtility() = delete;

    // Every one of the 32 bits set.
    static constexpr std::int32_t AllLayers = -1;

    // Whether bit `layer` of the mask is set; the bit number is taken modulo 32 (as a shift count is).
    static constexpr bool Contains(std::int32_t layerMask, int layer) {
        const std::uint32_t bit = 1u << (static_cast<std::uint32_t>(layer) & 31u);
        return (static_cast<std::uint32_t>(layerMask) & bit) != 0;
    }
    static constexpr bool Contains(platform::LayerMask layerMask, int layer) {
        return Contains(layerMask.value, layer);
    }

    // Sets the object's physics layer (0 to 31; other values are refused by the engine with an error)
    // and, with `includeChildren`, the layer of all its descendants.
    static void SetLayer(platform::GameObject& gameObject, int layer, bool includeChildren);
};

}  // namespace Game
