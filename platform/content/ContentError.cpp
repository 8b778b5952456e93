/*
 * Joins file, path and message for printing, with an empty path shown as "/".
 */
#include "platform/content/ContentError.h"

namespace platform {

std::string ContentError::ToString() const {
    return file + ": " + (path.empty() ? "/" : path) + ": " + message;
}

}  // namespace platform
