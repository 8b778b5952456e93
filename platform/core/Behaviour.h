#pragma once
// Behaviour: a component with an enabled flag and the engine's lifecycle callbacks.
//
// Lifecycle state, one value per behaviour:
//   Created  -> Awake (Awake ran, not enabled, Start pending)
//   Awake    -> Enabled (OnEnable ran, Start pending)  -> Started (Start ran)
//   Started  -> Disabled (OnDisable ran after Start)   -> Started again on the next enable (no Start)
//   any      -> Destroyed
// Overrides of the callbacks must be public (see Phases.h).
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Phases.h"

namespace platform {

class Collider;
struct Collision;
class Routine;
struct RoutineHandle;

enum class LifecycleState : std::uint8_t { Created, Awake, Enabled, Started, Disabled, Destroyed };

class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void enabled(bool value);
    // Enabled, on an object active in the hierarchy, and its OnEnable has run.
    bool isActiveAndEnabled() const {
        return state_ == LifecycleState::Enabled || state_ == LifecycleState::Started;
    }
    LifecycleState lifecycleState() const { return state_; }
    PhaseMask phases() const { return phases_; }
    bool HasPhase(Phase p) const { return (phases_ & PhaseMask(p)) != 0; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnWillRenderObject() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}

    // Starts a routine owned by this behaviour; it runs until its first wait at once.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

protected:
    Behaviour() = default;

private:
    friend class Engine;
    friend class GameObject;
    friend class RoutineScheduler;
    template <class T>
    friend constexpr PhaseMask PhasesOf();

    LifecycleState state_ = LifecycleState::Created;
    bool enabled_ = true;
    PhaseMask phases_ = 0;
    int phaseSlot_[4] = {-1, -1, -1, -1};  // index in the engine's FixedUpdate/Update/LateUpdate/render lists
    int startSlot_ = -1;
    int routineCount_ = 0;
};

template <class T>
constexpr PhaseMask PhasesOf() {
    static_assert(std::is_base_of_v<Behaviour, T>);
    PhaseMask m = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Behaviour::FixedUpdate)>)
        m |= PhaseMask(Phase::FixedUpdate);
    if constexpr (!std::is_same_v<decltype(&T::Update), decltype(&Behaviour::Update)>) m |= PhaseMask(Phase::Update);
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Behaviour::LateUpdate)>)
        m |= PhaseMask(Phase::LateUpdate);
    if constexpr (!std::is_same_v<decltype(&T::OnWillRenderObject), decltype(&Behaviour::OnWillRenderObject)>)
        m |= PhaseMask(Phase::WillRenderObject);
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), decltype(&Behaviour::OnTriggerEnter)>)
        m |= PhaseMask(Phase::TriggerEnter);
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay), decltype(&Behaviour::OnTriggerStay)>)
        m |= PhaseMask(Phase::TriggerStay);
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerExit), decltype(&Behaviour::OnTriggerExit)>)
        m |= PhaseMask(Phase::TriggerExit);
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter), decltype(&Behaviour::OnCollisionEnter)>)
        m |= PhaseMask(Phase::CollisionEnter);
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionStay), decltype(&Behaviour::OnCollisionStay)>)
        m |= PhaseMask(Phase::CollisionStay);
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionExit), decltype(&Behaviour::OnCollisionExit)>)
        m |= PhaseMask(Phase::CollisionExit);
    return m;
}

}  // namespace platform
