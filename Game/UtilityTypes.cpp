/*
 * Gives the registration hook an empty body, so the passed registry stays untouched.
 */
#include "Game/UtilityTypes.h"

#include "platform/reflect/TypeRegistry.h"

namespace Game {

void RegisterUtilityTypes(platform::TypeRegistry&) {}

}  // namespace Game
