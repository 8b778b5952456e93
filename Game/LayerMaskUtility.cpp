#include "Game/LayerMaskUtility.h"

namespace Game {

namespace {

void SetLayerRecursive(platform::GameObject& gameObject, int layer) {
    gameObject.layer(layer);
    for (std::size_t i = 0; i < gameObject.childCount(); ++i) SetLayerRecursive(gameObject.childAt(i), layer);
}

}  // namespace

void LayerMaskUtility::SetLayer(platform::GameObject& gameObject, int layer, bool includeChildren) {
    // An invalid layer is refused (and reported) once, on the object itself.
    if (!includeChildren || layer < 0 || layer >= platform::LayerMask::kLayerCount) {
        gameObject.layer(layer);
        return;
    }
    SetLayerRecursive(gameObject, layer);
}

}  // namespace Game
