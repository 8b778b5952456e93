#pragma once
// A data asset listing scene objects (for example objects of a template). Created from the asset menu
// "Game/Collections/GameObject", beside the material collection's "Game/Collections/Material".
#include "Game/BaseCollectionSO.h"

namespace Game {

class GameObjectCollectionSO : public BaseCollectionSO<platform::Ref<platform::GameObject>, GameObjectCollection> {};

}  // namespace Game
