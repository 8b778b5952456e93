#include "Game/DependencyTypes.h"

#include "Game/ComponentDependencies.h"
#include "platform/reflect/TypeRegistry.h"

namespace Game {

// Component dependencies are plain structs embedded in their owners: content reaches their fields
// ("m_value", "m_dependencySource") through the owner's visit, and they have no operations to bind. The
// registry holds engine objects only, so there is nothing to enter here yet; the function is the one
// place where a dependency type that needs an entry (a bindable component of its own) will be added.
void RegisterDependencyTypes(platform::TypeRegistry& /*registry*/) {}

}  // namespace Game
