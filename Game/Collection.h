#pragma once
// Typed lists of authored items with indexed and random access.
//
// GetAt with an index outside 0 to count - 1, and GetRandom on an empty list, have no item to give:
// they throw std::out_of_range, so the operation that asked does not go on (a component callback
// reports it with the object's path).
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Archive.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace Game {

template <class T>
class Collection {
public:
    Collection() = default;
    explicit Collection(std::vector<T> items) : m_Items(std::move(items)) {}

    std::vector<T>& items() { return m_Items; }
    const std::vector<T>& items() const { return m_Items; }

    const T& GetAt(std::int32_t index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= m_Items.size())
            throw std::out_of_range("Collection index " + std::to_string(index) + " is outside 0 to " +
                                    std::to_string(static_cast<std::int64_t>(m_Items.size()) - 1) + ".");
        return m_Items[static_cast<std::size_t>(index)];
    }

    // An item chosen uniformly with the engine's global random source.
    const T& GetRandom() const {
        if (m_Items.empty()) throw std::out_of_range("A random item was asked of an empty collection.");
        return m_Items[static_cast<std::size_t>(platform::Random::Range(0, static_cast<std::int32_t>(m_Items.size())))];
    }

    void Serialize(platform::Archive& archive) { archive.Field("m_Items", m_Items); }

private:
    std::vector<T> m_Items;
};

class TransformCollection : public Collection<platform::Ref<platform::Transform>> {
public:
    using Collection::Collection;
};

class GameObjectCollection : public Collection<platform::Ref<platform::GameObject>> {
public:
    using Collection::Collection;
};

}  // namespace Game
