/*
 * Holds one process-wide culling flag, which the getter and setter reach through a function-local
 * static that is hooked to the process reset on first use.
 */
#include "platform/render/GL.h"

#include "platform/core/ProcessState.h"

namespace platform {
namespace {

bool& InvertCulling() {
    static bool value = false;
    static const bool registered = [] {
        ProcessState::RegisterReset(&value, [] { value = false; });
        return true;
    }();
    (void)registered;
    return value;
}

}  // namespace

bool GL::invertCulling() {
    return InvertCulling();
}
void GL::invertCulling(bool value) {
    InvertCulling() = value;
}

}  // namespace platform
