#pragma once
// Selectable: the base of interactive widgets (button, slider, scroll bar). An element takes pointer
// input only while it is interactable: its own flag, active and enabled, and every canvas group above
// it interactable.
#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"

namespace platform {

class Selectable : public Behaviour {
public:
    bool interactable() const { return interactable_; }
    void interactable(bool v) { interactable_ = v; }
    Graphic* targetGraphic() const { return targetGraphic_.get(); }
    void targetGraphic(Graphic* g) { targetGraphic_ = g; }

    bool IsInteractable() const;
    // Pressed by the pointer right now (between its down and its up).
    bool isPressed() const { return pressed_; }

    void Serialize(Archive& archive) override;
    void OnDisable() override { pressed_ = false; }

protected:
    Selectable() = default;
    void pressed(bool v) { pressed_ = v; }

private:
    bool interactable_ = true;
    Ref<Graphic> targetGraphic_;
    bool pressed_ = false;
};

}  // namespace platform
