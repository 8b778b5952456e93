/*
 * Forwards each read to the current engine's InputSystem, looked up anew on every call, so a
 * change of current engine shows in the next read. With no system the reads give 0, false or a
 * released pointer.
 */
#include "platform/input/Input.h"

#include "platform/input/InputSystem.h"

namespace platform {

float Input::GetAxis(std::string_view name) {
    const InputSystem* s = InputSystem::Current();
    return s ? s->GetAxis(name) : 0.0f;
}

bool Input::GetButton(std::string_view name) {
    const InputSystem* s = InputSystem::Current();
    return s && s->GetButton(name);
}

bool Input::GetButtonDown(std::string_view name) {
    const InputSystem* s = InputSystem::Current();
    return s && s->GetButtonDown(name);
}

bool Input::GetButtonUp(std::string_view name) {
    const InputSystem* s = InputSystem::Current();
    return s && s->GetButtonUp(name);
}

bool Input::GetBackKey() {
    const InputSystem* s = InputSystem::Current();
    return s && s->backKey().held;
}

bool Input::GetBackKeyDown() {
    const InputSystem* s = InputSystem::Current();
    return s && s->backKey().down;
}

bool Input::GetBackKeyUp() {
    const InputSystem* s = InputSystem::Current();
    return s && s->backKey().up;
}

const PointerState& Input::pointer() {
    // Static because a reference is returned and must outlive the call even when there is no
    // system to refer into.
    static const PointerState kNone{};
    const InputSystem* s = InputSystem::Current();
    return s ? s->pointer() : kNone;
}

}  // namespace platform
