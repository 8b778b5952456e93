/*
 * Stores the family and file names after the base asset's fields; no font data is read here.
 */
#include "platform/ui/Font.h"

#include "platform/core/Archive.h"

namespace platform {

void Font::Serialize(Archive& ar) {
    DataAsset::Serialize(ar);
    ar.Field("familyName", familyName_);
    ar.Field("fileName", fileName_);
}

}  // namespace platform
