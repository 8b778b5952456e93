#pragma once
// ConstraintSourceProvider: when created, adds its sources to every transform constraint on its own
// object (in component order), each entry in order, with the entry's weight and the transform its
// reference holds at that moment. Sources are appended; existing ones stay. An entry whose reference
// holds nothing (or whose variable asset is missing) is still added, without a transform: the
// constraint skips such a source, as it skips one whose transform was destroyed later, and the other
// sources keep their indexes.
#include <vector>

#include "Game/Utility/ConstraintSource.h"
#include "platform/core/Behaviour.h"

namespace Game::Utility {

class ConstraintSourceProvider : public platform::Behaviour {
public:
    void Awake() override;

    void Serialize(platform::Archive& archive) override;

    std::vector<ConstraintSource> m_sources;
};

}  // namespace Game::Utility
