/*
 * Passes the sky material to the archive after the base's fields.
 */
#include "platform/render/Skybox.h"

#include "platform/core/Archive.h"

namespace platform {

void Skybox::Serialize(Archive& ar) {
    Behaviour::Serialize(ar);
    ar.Field("material", material_);
}

}  // namespace platform
