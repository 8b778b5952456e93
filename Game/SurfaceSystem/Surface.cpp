/*
 * Archives the surface's asset reference under its field name, after the base behaviour's own
 * fields.
 */
#include "Game/SurfaceSystem/Surface.h"

#include "platform/core/Archive.h"

namespace Game::SurfaceSystem {

void Surface::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("m_data", m_data);
}

}  // namespace Game::SurfaceSystem
