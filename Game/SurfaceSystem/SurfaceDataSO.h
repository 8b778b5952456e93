#pragma once
// SurfaceDataSO: names a kind of surface. It has no fields: a surface kind is identified only by which
// asset it is, never by its content.
#include "platform/core/DataAsset.h"

namespace Game::SurfaceSystem {

class SurfaceDataSO : public platform::DataAsset {};

}  // namespace Game::SurfaceSystem
