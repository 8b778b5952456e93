#pragma once
// Font: a typeface asset that text labels name. The drawing backend loads `fileName` (a TrueType file)
// when it first draws with it; the model only carries the names. A label naming a font file that does
// not exist is a content error at the label's "font" field, like any other asset reference.
#include <string>

#include "platform/core/DataAsset.h"

namespace platform {

class Font : public DataAsset {
public:
    Font() = default;

    const std::string& familyName() const { return familyName_; }
    void familyName(std::string v) { familyName_ = std::move(v); }
    const std::string& fileName() const { return fileName_; }
    void fileName(std::string v) { fileName_ = std::move(v); }

    void Serialize(Archive& archive) override;

private:
    std::string familyName_ = "DejaVu Sans";
    std::string fileName_ = "DejaVuSans.ttf";
};

}  // namespace platform
