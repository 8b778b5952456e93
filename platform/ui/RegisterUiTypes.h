#pragma once
#include "platform/reflect/TypeRegistry.h"

namespace platform {

// Registers the UI types so content can author them (the render types they refer to - sprites,
// cameras - are registered by RegisterRenderTypes).
void RegisterUiTypes(TypeRegistry& registry);

}  // namespace platform
