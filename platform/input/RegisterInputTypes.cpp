/*
 * Registers nothing: the body is empty and the registry stays untouched.
 */
#include "platform/input/RegisterInputTypes.h"

#include "platform/reflect/TypeRegistry.h"

namespace platform {

void RegisterInputTypes(TypeRegistry& /*registry*/) {}

}  // namespace platform
