/*
 * Forwards a component's transform and tag queries to its GameObject, and its enable switch and
 * routines to the engine, and raises the two reference errors. Starting or stopping routines needs
 * a running engine, since Engine::Get throws without one.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "platform/core/Ref.h"
#include "platform/core/GameObject.h"

namespace platform {

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view t) const { return gameObject_->CompareTag(t); }

void Behaviour::enabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    Engine* engine = Engine::Current();
    // The flag is already stored, so without an engine or on an inactive object nothing else
    // happens now; ActivateBehaviour reads the flag when it next runs for this behaviour.
    if (!engine || !gameObject().activeInHierarchy() || state_ == LifecycleState::Destroyed) return;
    if (value)
        engine->EnableBehaviour(*this);
    else
        engine->DisableBehaviour(*this);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) { return Engine::Get().StartRoutine(*this, std::move(routine)); }
void Behaviour::StopRoutine(RoutineHandle handle) { Engine::Get().StopRoutine(handle); }
void Behaviour::StopAllRoutines() { Engine::Get().StopRoutinesOf(*this); }

void ThrowBadReference(bool held) {
    if (held) throw MissingReferenceError("The object of this reference has been destroyed but it is still being accessed.");
    throw NullReferenceError("The reference is not set to an object.");
}

}  // namespace platform
