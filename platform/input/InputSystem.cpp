/*
 * Turns the source's raw frame into the state that reads see. OnInput refills frame_, copies its
 * axes and buttons into slots found by name, and resolves each key against its previous held
 * state. Slots are kept from frame to frame, because that held state lives in them. Current gives
 * the facade its system, trying the gLatest shortcut before searching the engine.
 */
#include "platform/input/InputSystem.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/input/InputSource.h"

namespace platform {

namespace {

// The most recently installed system, so the facade does not search the engine's systems on every
// read; Current() falls back to that search when the current engine is another one.
InputSystem* gLatest = nullptr;

struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

}  // namespace

// Every name seen so far, with its axis value and button state for the current frame.
class InputSystem::Names {
public:
    struct Slot {
        float axis = 0;
        KeySample raw;
        ButtonState button;
    };

    std::size_t Intern(std::string_view name) {
        if (auto it = index_.find(name); it != index_.end()) return it->second;
        index_.emplace(std::string(name), slots_.size());
        slots_.emplace_back();
        return slots_.size() - 1;
    }
    // The pointer is good only until Intern adds a name, which may move the slots.
    const Slot* Find(std::string_view name) const {
        auto it = index_.find(name);
        return it == index_.end() ? nullptr : &slots_[it->second];
    }
    std::vector<Slot>& slots() { return slots_; }

private:
    std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> index_;
    std::vector<Slot> slots_;
};

InputSystem::InputSystem(Engine& engine) : engine_(engine), names_(std::make_unique<Names>()) {}

InputSystem::~InputSystem() {
    // Current() reads through gLatest, so it must not outlive the system it points to.
    if (gLatest == this) gLatest = nullptr;
}

InputSystem& InputSystem::Install(Engine& engine) {
    if (auto* existing = engine.GetSystem<InputSystem>()) return *existing;
    InputSystem& system = engine.AddSystem<InputSystem>(engine);
    gLatest = &system;
    return system;
}

InputSystem* InputSystem::Current() {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    // The shortcut counts only if that system belongs to the current engine; otherwise, or for a
    // system added by AddSystem alone, the engine is searched.
    if (gLatest && &gLatest->engine_ == engine) return gLatest;
    return engine->GetSystem<InputSystem>();
}

void InputSystem::OnInput() {
    frame_.Clear();
    if (source_) source_->Fill(frame_);
    frame_.Sanitize();

    auto& slots = names_->slots();
    // The resolved button is left alone here, since its held flag is still needed as the previous
    // state. A held button the source no longer lists gets an empty sample and so reads as went
    // up.
    for (auto& slot : slots) {
        slot.axis = 0;
        slot.raw = {};
    }
    for (const AxisSample& a : frame_.axes()) {
        // The index is taken before the slot is touched, because Intern may grow the vector.
        // `slots` refers to the vector itself and stays valid.
        const std::size_t i = names_->Intern(a.name);
        slots[i].axis = a.value;
    }
    for (const ButtonSample& b : frame_.buttons()) {
        const std::size_t i = names_->Intern(b.name);
        slots[i].raw = b.key;
    }
    for (auto& slot : slots) slot.button = ResolveKey(slot.button.held, slot.raw);

    back_ = ResolveKey(back_.held, frame_.back);
    // `pressed` still holds the previous frame's state here and is replaced on the next line.
    const ButtonState p = ResolveKey(pointer_.pressed, frame_.pointer.key);
    pointer_ = {frame_.pointer.position, p.held, p.down, p.up};
}

float InputSystem::GetAxis(std::string_view name) const {
    const Names::Slot* slot = names_->Find(name);
    return slot ? slot->axis : 0.0f;
}

ButtonState InputSystem::GetButtonState(std::string_view name) const {
    const Names::Slot* slot = names_->Find(name);
    return slot ? slot->button : ButtonState{};
}

}  // namespace platform
