#pragma once
// A data asset that names something by an authored integer id.
#include <cstdint>

#include "platform/core/Archive.h"
#include "platform/core/DataAsset.h"

namespace Game {

class IDSO : public platform::DataAsset {
public:
    std::int32_t id() const { return _id; }

    void Serialize(platform::Archive& archive) override {
        platform::DataAsset::Serialize(archive);
        archive.Field("_id", _id);
    }

protected:
    IDSO() = default;

    std::int32_t _id = 0;
};

}  // namespace Game
