#pragma once
// ConstraintSource: one source to add to a transform constraint at run time: a transform reference and
// a weight (a constant 1 unless authored).
#include <utility>
#include "Game/MultiOptionValues.h"
#include "Game/References.h"

#include "platform/core/Archive.h"

namespace Game::Utility {

class ConstraintSource {
public:
    ConstraintSource() = default;
    explicit ConstraintSource(float weightValue) : weight(weightValue) {}
    ConstraintSource(TransformReference source, float weightValue)
        : transformSource(std::move(source)), weight(weightValue) {}

    void Serialize(platform::Archive& archive) {
        archive.Field("transformSource", transformSource);
        archive.Field("weight", weight);
    }

    TransformReference transformSource;
    MultiOptionFloat weight{1.0f};
};

}  // namespace Game::Utility
