#pragma once
// VcamInput: the global input-axis hook. Virtual cameras that read input axes by name (the POV aim) go
// through VcamInput::GetInputAxis, so a game can feed them from its own controls:
//
//   VcamInput::GetInputAxis = [this](std::string_view axis) { return HandleAxis(axis); };
//   VcamInput::GetInputAxis = nullptr;   // no provider: every axis reads 0
//
// By default it reads platform::Input::GetAxis. Each new engine starts with the default again.
#include <functional>
#include <string_view>

namespace platform {

class InputAxisHook {
public:
    using Provider = std::function<float(std::string_view)>;

    InputAxisHook& operator=(Provider provider);
    InputAxisHook& operator=(std::nullptr_t);
    // The axis through the installed provider; 0 without one.
    float operator()(std::string_view axisName) const;
    explicit operator bool() const;
    // Back to reading platform::Input.
    void ResetToDefault();
    bool isDefault() const;
};

class VcamInput {
public:
    static InputAxisHook GetInputAxis;
    // What the default provider returns: platform::Input::GetAxis(axisName).
    static float DefaultInputAxis(std::string_view axisName);
};

}  // namespace platform
