/*
 * Gives a component one serialized collection of type CT and forwards item access to it, so any
 * range or empty check is the collection's own.
 */
#pragma once
// A component holding an authored collection.
#include "Game/Collection.h"
#include "platform/core/Behaviour.h"

namespace Game {

template <class T, class CT>
class BaseCollectionBehaviour : public platform::Behaviour {
public:
    CT& collection() { return m_collection; }
    const CT& collection() const { return m_collection; }
    // With a Collection as CT, the reference points into its vector; resizing that vector can
    // invalidate it.
    const T& GetAt(std::int32_t index) const { return m_collection.GetAt(index); }
    const T& GetRandom() const { return m_collection.GetRandom(); }

    void Serialize(platform::Archive& archive) override {
        platform::Behaviour::Serialize(archive);
        archive.Field("m_collection", m_collection);
    }

protected:
    BaseCollectionBehaviour() = default;

    CT m_collection;
};

}  // namespace Game
