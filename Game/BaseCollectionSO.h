/*
 * Gives a data asset one serialized collection of type CT and forwards indexed and random reads to
 * it, adding no checks here.
 */
#pragma once
// A data asset holding an authored collection.
#include "Game/Collection.h"
#include "platform/core/DataAsset.h"

namespace Game {

template <class T, class CT>
class BaseCollectionSO : public platform::DataAsset {
public:
    // Hands out the asset's own collection, not a copy, so edits reach everything that reads this
    // same asset.
    CT& collection() { return m_collection; }
    const CT& collection() const { return m_collection; }
    const T& GetAt(std::int32_t index) const { return m_collection.GetAt(index); }
    const T& GetRandom() const { return m_collection.GetRandom(); }

    void Serialize(platform::Archive& archive) override {
        platform::DataAsset::Serialize(archive);
        archive.Field("m_collection", m_collection);
    }

protected:
    BaseCollectionSO() = default;

    CT m_collection;
};

}  // namespace Game
