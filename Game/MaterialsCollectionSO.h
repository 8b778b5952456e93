#pragma once
// A data asset listing materials (the persisted material changer picks from it). Asset menu
// "Game/Collections/Material".
#include "Game/BaseCollectionSO.h"
#include "Game/RenderCollections.h"

namespace Game {

class MaterialsCollectionSO
    : public BaseCollectionSO<platform::Ref<platform::Material>, MaterialsCollection> {};

}  // namespace Game
