/*
 * Routes reads of a named input axis through one process-wide hook. The hook object holds no data
 * of its own: its operators all work on a single static state, so a provider set through one
 * instance is seen by every other.
 */
#include "platform/vcam/VcamInput.h"

#include "platform/core/ProcessState.h"
#include "platform/input/Input.h"

namespace platform {
namespace {

// The useDefault flag tells an untouched hook from one cleared with nullptr: both have an empty
// provider, but the first reads Input and the second returns 0.
struct HookState {
    InputAxisHook::Provider provider;
    bool useDefault = true;
};

HookState& State() {
    static HookState s;
    // The static initialiser registers the reset once, on first use of the state.
    static const bool registered = [] {
        ProcessState::RegisterReset(&s, [] {
            s.provider = nullptr;
            s.useDefault = true;
        });
        return true;
    }();
    (void)registered;
    return s;
}

}  // namespace

InputAxisHook VcamInput::GetInputAxis;

float VcamInput::DefaultInputAxis(std::string_view axisName) {
    return Input::GetAxis(axisName);
}

// Assigning an empty Provider also turns the default off, so axes then read 0.
InputAxisHook& InputAxisHook::operator=(Provider provider) {
    HookState& s = State();
    s.provider = std::move(provider);
    s.useDefault = false;
    return *this;
}

InputAxisHook& InputAxisHook::operator=(std::nullptr_t) {
    HookState& s = State();
    s.provider = nullptr;
    s.useDefault = false;
    return *this;
}

float InputAxisHook::operator()(std::string_view axisName) const {
    const HookState& s = State();
    if (s.useDefault) return VcamInput::DefaultInputAxis(axisName);
    return s.provider ? s.provider(axisName) : 0.0f;
}

InputAxisHook::operator bool() const {
    const HookState& s = State();
    return s.useDefault || static_cast<bool>(s.provider);
}

void InputAxisHook::ResetToDefault() {
    HookState& s = State();
    s.provider = nullptr;
    s.useDefault = true;
}

bool InputAxisHook::isDefault() const {
    return State().useDefault;
}

}  // namespace platform
