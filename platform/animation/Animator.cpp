/*
 * Plays a controller's state machine and writes the blended pose to transforms and component
 * properties. Bind flattens the clips into index ranges over shared arrays, so a frame needs no
 * name lookups for curves or event receivers. Advance then moves time, fires events, tries
 * transitions, samples one or two states into weighted sums, and writes them out. Event receivers
 * may call back into the animator at any point of this, so updating_ blocks rebinding meanwhile
 * and Advance checks after each round of events whether it may go on.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/AnimatedProperties.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/internal/AnimationData.h"
#include "platform/animation/internal/AnimationRegistry.h"
#include "platform/core/Archive.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"

namespace platform {
namespace {

// Events of one frame never replay more than this many loops of a clip (a huge frame time or speed).
constexpr int kMaxLoopsPerUpdate = 4;

// Transform channels: local position x, y, z, local Euler angles x, y, z, local scale x, y, z.
int TransformChannel(std::string_view property) {
    // The order is fixed: Write reads channels 0 to 2 as position, 3 to 5 as Euler angles and 6 to
    // 8 as scale.
    static constexpr std::string_view names[9] = {
        "localPosition.x",    "localPosition.y",    "localPosition.z",
        "localEulerAngles.x", "localEulerAngles.y", "localEulerAngles.z",
        "localScale.x",       "localScale.y",       "localScale.z"};
    for (int i = 0; i < 9; ++i)
        if (names[i] == property) return i;
    return -1;
}

ArgKind KindOf(AnimationEventArgument a) {
    switch (a) {
        case AnimationEventArgument::None:
            return ArgKind::None;
        case AnimationEventArgument::Int:
            return ArgKind::Int;
        case AnimationEventArgument::Float:
            return ArgKind::Float;
        case AnimationEventArgument::String:
            return ArgKind::String;
        case AnimationEventArgument::Bool:
            return ArgKind::Bool;
        case AnimationEventArgument::Object:
            return ArgKind::Object;
    }
    // Reached only by a value outside the enumeration, which then counts as an event without an
    // argument.
    return ArgKind::None;
}

const char* TypeText(AnimatorControllerParameterType t) {
    switch (t) {
        case AnimatorControllerParameterType::Float:
            return "float";
        case AnimatorControllerParameterType::Int:
            return "int";
        case AnimatorControllerParameterType::Bool:
            return "bool";
        case AnimatorControllerParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

}  // namespace

// Compares hashes only, so two names with the same hash would both match.
bool AnimatorStateInfo::IsName(std::string_view name) const {
    return Animator::StringToHash(name) == shortNameHash;
}

Animator::Animator() = default;

// An animator destroyed while still enabled must not leave its pointer in the registry.
Animator::~Animator() {
    detail::EnabledAnimators().Remove(this);
}

// The 32-bit FNV-1a hash, reinterpreted as a signed int, so ids are often negative: "a" gives
// 0xE40C292C, which is -468965076. Reading unsigned characters gives the same id whether or not
// plain char is signed. Case matters.
int Animator::StringToHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

AnimatorController* Animator::controller() const {
    return controller_.get();
}

// Only marks the binding stale. Bind compares the new controller with the bound one, so assigning
// the same controller again keeps parameter values and the current state.
void Animator::controller(AnimatorController* value) {
    controller_ = value;
    bound_ = false;
}

// ---- parameters ----

int Animator::Param(int id, AnimatorControllerParameterType type) const {
    const AnimatorController* c = controller_.get();
    if (!c) return -1;
    // Prepare is not const while the getters are, hence the cast. It runs before the index lookup.
    const_cast<AnimatorController*>(c)->Prepare();
    const int i = c->FindParameter(id);
    if (i < 0) {
        Report(id, {}, "does not exist");
        return -1;
    }
    // A parameter of another type counts as absent: setters then do nothing and typed getters
    // return zero.
    if (c->parameters()[i].type != type) {
        Report(id, c->parameters()[i].name, TypeText(type));
        return -1;
    }
    return i;
}

// The controller decides through FirstMissing whether an id is reported at all. The text in what
// is either the "does not exist" marker or the name of the expected type, and it selects the
// message.
void Animator::Report(int id, std::string_view name, const char* what) const {
    const AnimatorController* c = controller_.get();
    if (!c || !c->FirstMissing(id)) return;
    const std::string path = gameObject().path();
    if (name.empty()) {
        Log::Warning(fmt::format("Animator on '{}': parameter id {} does not exist in controller '{}'", path,
                                 id, c->name()),
                     this);
    } else if (std::string_view(what) == "does not exist") {
        Log::Warning(fmt::format("Animator on '{}': parameter '{}' does not exist in controller '{}'", path,
                                 name, c->name()),
                     this);
    } else {
        Log::Warning(fmt::format("Animator on '{}': parameter '{}' of controller '{}' is not a {} parameter",
                                 path, name, c->name(), what),
                     this);
    }
}

// Tests only that the name exists; a wrong type shows up in Param when the id is used.
bool Animator::CheckNamed(std::string_view name, AnimatorControllerParameterType) const {
    const AnimatorController* c = controller_.get();
    if (!c) return false;
    const_cast<AnimatorController*>(c)->Prepare();
    const int id = StringToHash(name);
    if (c->FindParameter(id) >= 0) return true;
    Report(id, name, "does not exist");
    return false;
}

void Animator::SetFloat(int id, float value) {
    // Binding first sizes values_ for the current controller. During an update EnsureBound does
    // nothing, so a receiver that has just swapped the controller can still meet the old array;
    // the size check below covers an index beyond it.
    EnsureBound();
    const int i = Param(id, AnimatorControllerParameterType::Float);
    if (i >= 0 && std::size_t(i) < values_.size()) values_[i].f = value;
}

float Animator::GetFloat(int id) const {
    const int i = Param(id, AnimatorControllerParameterType::Float);
    if (i < 0) return 0.0f;
    // A const getter cannot bind, so before the first binding it answers with the controller's
    // default.
    return std::size_t(i) < values_.size() ? values_[i].f : controller_->parameters()[i].defaultFloat;
}

void Animator::SetInteger(int id, std::int32_t value) {
    EnsureBound();
    const int i = Param(id, AnimatorControllerParameterType::Int);
    if (i >= 0 && std::size_t(i) < values_.size()) values_[i].i = value;
}

std::int32_t Animator::GetInteger(int id) const {
    const int i = Param(id, AnimatorControllerParameterType::Int);
    if (i < 0) return 0;
    return std::size_t(i) < values_.size() ? values_[i].i : controller_->parameters()[i].defaultInt;
}

void Animator::SetBool(int id, bool value) {
    EnsureBound();
    const int i = Param(id, AnimatorControllerParameterType::Bool);
    if (i >= 0 && std::size_t(i) < values_.size()) values_[i].b = value;
}

bool Animator::GetBool(int id) const {
    const AnimatorController* c = controller_.get();
    if (!c) return false;
    const_cast<AnimatorController*>(c)->Prepare();
    // Triggers read as bools too (set until consumed).
    int i = c->FindParameter(id);
    // Param would reject a trigger as not being a bool, so only the other types go through it.
    if (i >= 0 && c->parameters()[i].type != AnimatorControllerParameterType::Trigger)
        i = Param(id, AnimatorControllerParameterType::Bool);
    if (i < 0) {
        Report(id, {}, "does not exist");
        return false;
    }
    return std::size_t(i) < values_.size() ? values_[i].b : c->parameters()[i].defaultBool;
}

// The trigger stays set across frames until a transition that lists it starts, or ResetTrigger
// clears it.
void Animator::SetTrigger(int id) {
    EnsureBound();
    const int i = Param(id, AnimatorControllerParameterType::Trigger);
    if (i >= 0 && std::size_t(i) < values_.size()) values_[i].b = true;
}

void Animator::ResetTrigger(int id) {
    EnsureBound();
    const int i = Param(id, AnimatorControllerParameterType::Trigger);
    if (i >= 0 && std::size_t(i) < values_.size()) values_[i].b = false;
}

bool Animator::HasParameter(int id) const {
    const AnimatorController* c = controller_.get();
    if (!c) return false;
    const_cast<AnimatorController*>(c)->Prepare();
    return c->FindParameter(id) >= 0;
}

int Animator::parameterCount() const {
    const AnimatorController* c = controller_.get();
    return c ? static_cast<int>(c->parameters().size()) : 0;
}

// ---- state ----

float Animator::StateLength(int state) const {
    if (state < 0 || std::size_t(state) >= states_.size()) return 1.0f;
    const AnimationClip* clip = states_[state].clip.get();
    const float len = clip ? clip->length() : 0.0f;
    // A state with no clip, or one of nearly zero length, counts as one second long. This keeps
    // the divisions in Advance and FireEvents valid and lets normalized time move on, so exit
    // times work there too.
    return len > 1e-6f ? len : 1.0f;
}

// The state's speed times its optional float parameter: a speed of 2 with a parameter of 0.5 gives
// 1. A missing or non-float parameter leaves the speed alone.
float Animator::StateSpeed(int state) const {
    const AnimatorController* c = controller_.get();
    if (!c || state < 0 || std::size_t(state) >= c->states().size()) return 1.0f;
    const AnimatorState& s = c->states()[state];
    float v = s.speed;
    if (s.speedParameterIndex >= 0 && std::size_t(s.speedParameterIndex) < values_.size() &&
        c->parameters()[s.speedParameterIndex].type == AnimatorControllerParameterType::Float)
        v *= values_[s.speedParameterIndex].f;
    return v;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
    AnimatorStateInfo info;
    const AnimatorController* c = controller_.get();
    if (!c || current_ < 0 || std::size_t(current_) >= c->states().size()) return info;
    info.shortNameHash = c->states()[current_].nameHash;
    // Not wrapped: 2.25 on a looping clip means a quarter of the way through the third loop.
    info.normalizedTime = time_;
    info.length = StateLength(current_);
    info.speed = StateSpeed(current_);
    const AnimationClip* clip =
        std::size_t(current_) < states_.size() ? states_[current_].clip.get() : nullptr;
    info.loop = clip && clip->loop();
    return info;
}

// Describes the state being faded in. Without a running fade the default-constructed info is
// returned.
AnimatorStateInfo Animator::GetNextAnimatorStateInfo() const {
    AnimatorStateInfo info;
    const AnimatorController* c = controller_.get();
    if (!c || next_ < 0 || std::size_t(next_) >= c->states().size()) return info;
    info.shortNameHash = c->states()[next_].nameHash;
    info.normalizedTime = nextTime_;
    info.length = StateLength(next_);
    info.speed = StateSpeed(next_);
    const AnimationClip* clip = std::size_t(next_) < states_.size() ? states_[next_].clip.get() : nullptr;
    info.loop = clip && clip->loop();
    return info;
}

bool Animator::HasState(int stateNameHash) const {
    AnimatorController* c = controller_.get();
    if (!c) return false;
    c->Prepare();
    return c->FindState(stateNameHash) >= 0;
}

// Jumps at once and drops any running fade. The pose changes only at the next Advance, and
// normalizedTime is a fraction of the clip, not seconds.
void Animator::Play(int stateNameHash, float normalizedTime) {
    EnsureBound();
    AnimatorController* c = controller_.get();
    if (!c) return;
    const int i = c->FindState(stateNameHash);
    if (i < 0) {
        if (c->FirstMissing(stateNameHash))
            Log::Warning(fmt::format("Animator on '{}': controller '{}' has no state with id {}",
                                     gameObject().path(), c->name(), stateNameHash),
                         this);
        return;
    }
    current_ = i;
    time_ = normalizedTime;
    // Makes the next Advance include events that lie exactly at the start time.
    fresh_ = true;
    next_ = -1;
}

// Leaves an animator without a controller with no values and no current state, which makes Advance
// return early.
void Animator::ResetState() {
    const AnimatorController* c = controller_.get();
    values_.clear();
    current_ = -1;
    next_ = -1;
    time_ = 0.0f;
    fresh_ = true;
    if (!c) return;
    values_.resize(c->parameters().size());
    for (std::size_t i = 0; i < values_.size(); ++i) {
        const AnimatorControllerParameter& p = c->parameters()[i];
        values_[i].f = p.defaultFloat;
        values_[i].i = p.defaultInt;
        // Triggers start unset whatever their stored default says.
        values_[i].b = p.type == AnimatorControllerParameterType::Bool && p.defaultBool;
    }
    current_ = c->defaultStateIndex();
}

// ---- binding ----

void Animator::EnsureBound() {
    // Advance is walking the bound arrays while this flag is set, and Bind would clear them under
    // it.
    if (updating_) return;
    // Three things make a binding stale: a cleared bound_ flag, changed animation data, or a
    // different controller.
    if (bound_ && boundGeneration_ == detail::AnimationDataGeneration() &&
        boundController_ == controller_.get())
        return;
    Bind();
}

// Binds even when nothing looks stale, for instance after children were added. A call from an
// event receiver during an update is ignored.
void Animator::Rebind() {
    if (updating_) return;
    Bind();
}

// Rebuilds all lookup arrays, but keeps parameter values and playback position when the controller
// is the same and no reset is pending. Clearing transforms_ also forgets the last written Euler
// angles.
void Animator::Bind() {
    AnimatorController* c = controller_.get();
    const bool keepState = !resetPending_ && boundController_ == c;
    resetPending_ = false;
    bound_ = true;
    boundGeneration_ = detail::AnimationDataGeneration();
    boundController_ = c;
    transforms_.clear();
    floats_.clear();
    curves_.clear();
    receivers_.clear();
    events_.clear();
    states_.clear();
    if (!c) {
        ResetState();
        return;
    }
    c->Prepare();
    // Values are stored by parameter index, so a different count means they can no longer be
    // matched and everything starts over.
    if (!keepState || values_.size() != c->parameters().size()) {
        ResetState();
    } else if (current_ >= static_cast<int>(c->states().size())) {
        // The current state was removed from the controller, so play resumes at the start of the
        // default state.
        current_ = c->defaultStateIndex();
        time_ = 0.0f;
        next_ = -1;
    }
    states_.resize(c->states().size());
    for (std::size_t s = 0; s < states_.size(); ++s) {
        StateBinding& sb = states_[s];
        AnimationClip* clip = c->states()[s].clip.get();
        sb.clip = clip;
        if (!clip) continue;
        // A clip shared by several states is bound once.
        bool shared = false;
        // Only earlier states are searched, since those already have their ranges. Copying the
        // ranges makes both states use the same curve and event bindings.
        for (std::size_t o = 0; o < s; ++o) {
            if (states_[o].clip.get() == clip) {
                sb = states_[o];
                shared = true;
                break;
            }
        }
        if (!shared) BindClip(sb, *clip);
    }
    // The state being faded in no longer exists, so the fade is cancelled.
    if (next_ >= static_cast<int>(states_.size())) next_ = -1;
}

// Appends this clip's bindings to the shared arrays and records them as half-open ranges. If the
// first clip binds 3 curves it gets 0 to 3, and the next clip starts at 3. Curves that cannot be
// resolved are reported and skipped, while the rest of the clip still plays.
void Animator::BindClip(StateBinding& sb, AnimationClip& clip) {
    const TypeRegistry& types = TypeRegistry::Global();
    sb.curvesBegin = static_cast<int>(curves_.size());
    const auto& curves = clip.curves();
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const AnimationCurve& curve = curves[i];
        if (curve.keys.empty()) continue;
        Transform* t = curve.path.empty() ? &transform() : transform().Find(curve.path);
        if (!t) {
            Log::Warning(fmt::format("Animator on '{}': clip '{}' keys '{}' of a missing object '{}'",
                                     gameObject().path(), clip.name(), curve.propertyName, curve.path),
                         this);
            continue;
        }
        if (curve.type == "Transform" || curve.type.empty()) {
            const int channel = TransformChannel(curve.propertyName);
            if (channel < 0) {
                Log::Warning(
                    fmt::format("Animator on '{}': clip '{}' keys the unknown transform property '{}'",
                                gameObject().path(), clip.name(), curve.propertyName),
                    this);
                continue;
            }
            int target = -1;
            // Curves on the same transform, from this clip or another, share one target, so their
            // values blend and the transform is written in one place.
            for (std::size_t k = 0; k < transforms_.size(); ++k)
                if (transforms_[k].handle == t->handle()) target = static_cast<int>(k);
            if (target < 0) {
                TransformTarget tt{};
                tt.handle = t->handle();
                transforms_.push_back(tt);
                target = static_cast<int>(transforms_.size()) - 1;
            }
            // One bit per keyed channel: localEulerAngles.y is channel 4 and sets the value 16.
            transforms_[target].keyed |= std::uint16_t(1u << channel);
            curves_.push_back({static_cast<int>(i), target, channel});
            continue;
        }
        const TypeInfo* type = types.Find(curve.type);
        Component* component = nullptr;
        // The first component that is an instance of the curve's type is taken, so a base type
        // name can match a subclass.
        if (type && type->isInstance) {
            GameObject& g = t->gameObject();
            for (std::size_t k = 0; k < g.componentCount() && !component; ++k)
                if (type->isInstance(&g.componentAt(k))) component = &g.componentAt(k);
        }
        // The lookup starts at the component's real type, so a property registered for the
        // subclass is found before one of the base.
        const TypeInfo* actual = component ? types.TypeOf(*component) : nullptr;
        const AnimatedFloatProperty* property =
            actual ? AnimatedProperties::Find(*actual, curve.propertyName) : nullptr;
        if (!property) {
            Log::Warning(fmt::format("Animator on '{}': clip '{}' keys '{}.{}' that '{}' does not have",
                                     gameObject().path(), clip.name(), curve.type, curve.propertyName,
                                     t->gameObject().path()),
                         this);
            continue;
        }
        int target = -1;
        // The property is part of the match because one component can have several animated
        // properties.
        for (std::size_t k = 0; k < floats_.size(); ++k)
            if (floats_[k].handle == component->handle() && floats_[k].property == property)
                target = static_cast<int>(k);
        if (target < 0) {
            floats_.push_back({component->handle(), property, 0.0f, 0.0f});
            target = static_cast<int>(floats_.size()) - 1;
        }
        // Channel -1 tells Sample that the target index refers to floats_ and not transforms_.
        curves_.push_back({static_cast<int>(i), target, -1});
    }
    sb.curvesEnd = static_cast<int>(curves_.size());

    // Event receivers: the object itself, then its components, whose types have the named method.
    sb.eventsBegin = static_cast<int>(events_.size());
    GameObject& g = gameObject();
    for (const AnimationEvent& e : clip.events()) {
        EventBinding eb;
        eb.receiversBegin = static_cast<int>(receivers_.size());
        const ArgKind kind = KindOf(e.argument);
        // The method must fit both the name and the argument kind. For object arguments it must
        // also accept the referenced object; a null reference skips that check.
        auto consider = [&](Object& o) {
            const TypeInfo* type = types.TypeOf(o);
            const MethodInfo* m = type ? type->FindMethod(e.functionName, kind) : nullptr;
            if (!m) return;
            if (kind == ArgKind::Object && e.objectReferenceParameter.get() &&
                !m->Accepts(e.objectReferenceParameter.get()))
                return;
            receivers_.push_back({o.handle(), m});
        };
        consider(g);
        for (std::size_t k = 0; k < g.componentCount(); ++k) consider(g.componentAt(k));
        eb.receiversEnd = static_cast<int>(receivers_.size());
        if (eb.receiversBegin == eb.receiversEnd)
            Log::Warning(fmt::format("Animator on '{}': animation event '{}' of clip '{}' has no receiver",
                                     g.path(), e.functionName, clip.name()),
                         this);
        // Added even without receivers: FireEvents derives an event's index in the clip from its
        // position in this range, so a gap would pair later events with the wrong receivers.
        events_.push_back(eb);
    }
    sb.eventsEnd = static_cast<int>(events_.size());
}

// ---- update ----

bool Animator::ConditionsHold(const AnimatorStateTransition& t) const {
    const AnimatorController* c = controller_.get();
    // Every condition must hold, and an empty list holds. A condition whose parameter was not
    // found fails the whole transition.
    for (const AnimatorCondition& cond : t.conditions) {
        const int i = cond.parameterIndex;
        if (i < 0 || std::size_t(i) >= values_.size()) return false;
        const Value& v = values_[i];
        const AnimatorControllerParameterType type = c->parameters()[i].type;
        const bool isFloat = type == AnimatorControllerParameterType::Float;
        const bool isInt = type == AnimatorControllerParameterType::Int;
        // Brings the types to one number for the comparisons below; bools and triggers count as 1
        // or 0.
        const float number = isFloat ? v.f : (isInt ? static_cast<float>(v.i) : (v.b ? 1.0f : 0.0f));
        bool ok = false;
        switch (cond.mode) {
            case AnimatorConditionMode::If:
                ok = !isFloat && !isInt ? v.b : number != 0.0f;
                break;
            case AnimatorConditionMode::IfNot:
                ok = !isFloat && !isInt ? !v.b : number == 0.0f;
                break;
            case AnimatorConditionMode::Greater:
                ok = number > cond.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = number < cond.threshold;
                break;
            case AnimatorConditionMode::Equals:
                // Integers compare with the rounded threshold, where halves go away from zero: 2.5
                // matches 3. Floats must be exactly equal.
                ok = isInt ? v.i == static_cast<std::int32_t>(std::lround(cond.threshold))
                           : number == cond.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                ok = isInt ? v.i != static_cast<std::int32_t>(std::lround(cond.threshold))
                           : number != cond.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Clears the triggers the chosen transition lists and leaves others set for later transitions.
void Animator::ConsumeTriggers(const AnimatorStateTransition& t) {
    const AnimatorController* c = controller_.get();
    for (const AnimatorCondition& cond : t.conditions) {
        const int i = cond.parameterIndex;
        if (i >= 0 && std::size_t(i) < values_.size() &&
            c->parameters()[i].type == AnimatorControllerParameterType::Trigger)
            values_[i].b = false;
    }
}

// Takes the first usable transition, trying those from any state before the current state's own,
// each in list order. Advance calls it only while no fade is running, so a fade is never
// interrupted by another transition.
bool Animator::TryTransitions(float previousTime) {
    const AnimatorController* c = controller_.get();
    const AnimationClip* clip = states_[current_].clip.get();
    const bool loop = clip && clip->loop();
    auto exitReached = [&](const AnimatorStateTransition& t) {
        if (!t.hasExitTime) return true;
        // An exit time is reached only by moving forward; paused or reversed playback never
        // triggers it.
        if (time_ <= previousTime) return false;
        // With an exit time of 0.25 and a previous time of 1.1, floor(0.85) + 1 + 0.25 = 1.25 is
        // the next crossing. From exactly 1.25 it is 2.25, so one crossing is not counted twice.
        if (loop && t.exitTime < 1.0f) {
            // The first time at that fraction of a loop after the previous time.
            const float x = std::floor(previousTime - t.exitTime) + 1.0f + t.exitTime;
            return x <= time_;
        }
        // Here the exit time is absolute and crossed once: on a looping clip, 2.0 means after two
        // full loops.
        return previousTime < t.exitTime && t.exitTime <= time_;
    };
    auto usable = [&](const AnimatorStateTransition& t) {
        // A transition with neither an exit time nor a condition is never taken.
        return t.destinationIndex >= 0 && (t.hasExitTime || !t.conditions.empty()) && exitReached(t) &&
               ConditionsHold(t);
    };
    for (const AnimatorStateTransition& t : c->anyStateTransitions()) {
        // Without this, a condition that stays true would restart the current state again and
        // again.
        if (t.destinationIndex == current_) continue;
        if (usable(t)) {
            StartTransition(t);
            return true;
        }
    }
    for (const AnimatorStateTransition& t : c->states()[current_].transitions) {
        if (usable(t)) {
            StartTransition(t);
            return true;
        }
    }
    return false;
}

// Uses up the triggers, then either cuts to the destination or sets up a fade. During a fade
// current_ stays the old state until Advance completes it. The offset is a normalized start time.
void Animator::StartTransition(const AnimatorStateTransition& t) {
    ConsumeTriggers(t);
    if (t.duration <= 0.0f) {
        current_ = t.destinationIndex;
        time_ = t.offset;
        fresh_ = true;
        next_ = -1;
        return;
    }
    next_ = t.destinationIndex;
    nextTime_ = t.offset;
    nextFresh_ = true;
    fadeElapsed_ = 0.0f;
    fadeDuration_ = t.duration;
}

void Animator::Invoke(const AnimationEvent& e, const EventReceiver& r) {
    Object* target = Object::Resolve(r.target);
    // The receiver was destroyed after binding.
    if (!target) return;
    BindArg a;
    a.kind = KindOf(e.argument);
    a.i = e.intParameter;
    a.f = e.floatParameter;
    a.s = e.stringParameter;
    a.b = e.boolParameter;
    a.o = e.objectReferenceParameter.get();
    // With an engine running the call goes through SafeCall, under the event's function name;
    // otherwise the method is called directly.
    if (Engine* engine = Engine::Current()) {
        engine->SafeCall(*target, e.functionName.c_str(), [&] { r.method->invoke(*target, a); });
    } else {
        r.method->invoke(*target, a);
    }
}

// Fires events with times after from and up to to, and also those at from when includeStart is
// set. Consecutive frames thus share a boundary without firing its events twice. A false result
// means a receiver changed or destroyed this animator, so the caller must check before touching
// members.
bool Animator::FireEvents(int state, float from, float to, bool includeStart) {
    const StateBinding& sb = states_[state];
    if (sb.eventsBegin == sb.eventsEnd) return true;
    AnimationClip* clip = sb.clip.get();
    // Backward playback fires nothing, and a standstill fires only start events.
    if (!clip || to < from || (to == from && !includeStart)) return true;
    const float length = StateLength(state);
    const bool loop = clip->loop();
    int firstLoop = 0, lastLoop = 0;
    if (loop) {
        firstLoop = static_cast<int>(std::floor(from));
        lastLoop = static_cast<int>(std::floor(to));
        // A jump from 0.5 to 10.2 scans loops 6 to 10 and drops the events of the earlier ones.
        firstLoop = std::max(firstLoop, lastLoop - kMaxLoopsPerUpdate);
    } else {
        // A clip that does not loop has passed all its events once time is beyond 1.
        if (from > 1.0f) return true;
        to = std::min(to, 1.0f);
    }
    const ObjectHandle self = handle();
    const std::size_t eventCount = clip->events().size();
    for (int k = firstLoop; k <= lastLoop; ++k) {
        for (int ei = sb.eventsBegin; ei < sb.eventsEnd; ++ei) {
            const std::size_t index = static_cast<std::size_t>(ei - sb.eventsBegin);
            // A receiver may have removed events from the clip, and the binding is not rebuilt
            // during the update.
            if (index >= eventCount) break;
            const AnimationEvent& e = clip->events()[index];
            // Event time in the units of from and to: 0.5 seconds into a 2 second clip on loop 3
            // is 3.25.
            const float x = static_cast<float>(k) + e.time / length;
            if (!((x > from || (includeStart && x >= from)) && x <= to)) continue;
            const EventBinding& eb = events_[ei];
            for (int ri = eb.receiversBegin; ri < eb.receiversEnd; ++ri) {
                Invoke(e, receivers_[ri]);
                // The receiver may have destroyed this animator, moved it to another state or given it
                // another controller (bound at the next update).
                if (Object::Resolve(self) != this || (current_ != state && next_ != state) ||
                    boundController_ != controller_.get())
                    return false;
            }
        }
    }
    return true;
}

// Adds the state's curve values, scaled by weight, to the targets' sums; nothing reaches an object
// until Write.
void Animator::Sample(int state, float normalizedTime, float weight) {
    if (weight <= 0.0f || state < 0 || std::size_t(state) >= states_.size()) return;
    const StateBinding& sb = states_[state];
    const AnimationClip* clip = sb.clip.get();
    if (!clip) return;
    const float length = clip->length();
    float t;
    // A looping clip wraps, so 2.25 on a 2 second clip samples at 0.5 seconds and exactly 1.0
    // samples the start. Otherwise 1.0 and beyond hold the last frame.
    if (clip->loop()) {
        t = (normalizedTime - std::floor(normalizedTime)) * length;
    } else {
        t = std::clamp(normalizedTime, 0.0f, 1.0f) * length;
    }
    const auto& curves = clip->curves();
    for (int i = sb.curvesBegin; i < sb.curvesEnd; ++i) {
        const CurveBinding& b = curves_[i];
        // Curves may have been removed by an event receiver earlier in this update.
        if (std::size_t(b.curve) >= curves.size()) continue;
        const float v = curves[b.curve].Evaluate(t);
        if (b.channel >= 0) {
            TransformTarget& tt = transforms_[b.target];
            tt.values[b.channel] += v * weight;
            tt.weights[b.channel] += weight;
        } else {
            FloatTarget& ft = floats_[b.target];
            ft.value += v * weight;
            ft.weight += weight;
        }
    }
}

// Divides each sum by its weight and clears it for the next frame. With 0 at weight 0.75 and 10 at
// 0.25 the result is 2.5. If only the second state keys the channel, 2.5 / 0.25 gives the full 10,
// so such a channel does not fade. Channels without weight keep what the object has.
void Animator::Write() {
    for (TransformTarget& tt : transforms_) {
        auto* t = static_cast<Transform*>(Object::Resolve(tt.handle));
        auto weighted = [&](int c) { return tt.weights[c] > 0.0f; };
        auto value = [&](int c) { return tt.values[c] / tt.weights[c]; };
        if (t) {
            if (weighted(0) || weighted(1) || weighted(2)) {
                Vector3 p = t->localPosition();
                for (int c = 0; c < 3; ++c)
                    if (weighted(c)) p[c] = value(c);
                t->localPosition(p);
            }
            if (weighted(3) || weighted(4) || weighted(5)) {
                Vector3 e;
                if (!(weighted(3) && weighted(4) && weighted(5))) {
                    // Keep the unkeyed angles as last written when nothing else turned the transform:
                    // decomposing the rotation again could give an equivalent but different triple.
                    e = tt.eulerValid && t->localRotation() == tt.writtenRotation ? tt.writtenEuler
                                                                                  : t->localEulerAngles();
                }
                for (int c = 0; c < 3; ++c)
                    if (weighted(3 + c)) e[c] = value(3 + c);
                t->localEulerAngles(e);
                // Read back after writing, so that next frame's comparison shows whether something
                // else has turned the transform.
                tt.writtenRotation = t->localRotation();
                tt.writtenEuler = e;
                tt.eulerValid = true;
            }
            if (weighted(6) || weighted(7) || weighted(8)) {
                Vector3 s = t->localScale();
                for (int c = 0; c < 3; ++c)
                    if (weighted(6 + c)) s[c] = value(6 + c);
                t->localScale(s);
            }
        }
        // Cleared even when the transform is gone, so sums never carry over between frames.
        std::fill(std::begin(tt.values), std::end(tt.values), 0.0f);
        std::fill(std::begin(tt.weights), std::end(tt.weights), 0.0f);
    }
    for (FloatTarget& ft : floats_) {
        if (ft.weight > 0.0f)
            if (Object* o = Object::Resolve(ft.handle)) ft.property->set(*o, ft.value / ft.weight);
        ft.value = 0.0f;
        ft.weight = 0.0f;
    }
}

// Runs one frame. Events fire before transitions are tried, so a parameter set by a receiver can
// cause a transition in the same frame. Whenever a receiver has switched state or controller the
// frame ends without writing a pose, and the next update continues from the new state.
void Animator::Advance(float deltaTime) {
    EnsureBound();
    if (current_ < 0 || std::size_t(current_) >= states_.size()) return;
    hasRun_ = true;
    updating_ = true;
    const ObjectHandle self = handle();
    const float d = deltaTime * speed_;

    const int state = current_;
    const float previous = time_;
    // Seconds become a fraction of the clip: 0.1 seconds at state speed 2 on a 0.5 second clip
    // adds 0.4.
    time_ += d * StateSpeed(state) / StateLength(state);
    const bool alive = FireEvents(state, previous, time_, fresh_);
    if (Object::Resolve(self) != this) return;  // destroyed at once by an event receiver
    // Lowered before the early return; left set, it would block every later rebinding.
    updating_ = false;
    if (!alive || current_ != state) return;
    fresh_ = false;
    updating_ = true;

    // Both states advance and fire events during a fade, each at its own speed and length.
    if (next_ >= 0) {
        const int next = next_;
        const float nextPrevious = nextTime_;
        nextTime_ += d * StateSpeed(next) / StateLength(next);
        const bool ok = FireEvents(next, nextPrevious, nextTime_, nextFresh_);
        if (Object::Resolve(self) != this) return;
        updating_ = false;
        if (!ok || next_ != next) return;
        updating_ = true;
        nextFresh_ = false;
        // Counted in seconds scaled by the animator's speed. The absolute value lets a fade finish
        // in reverse playback too.
        fadeElapsed_ += std::fabs(d);
        if (fadeElapsed_ >= fadeDuration_) {
            current_ = next_;
            time_ = nextTime_;
            // The start events of this state already fired while it was fading in.
            fresh_ = false;
            next_ = -1;
        }
    } else if (TryTransitions(previous) && next_ < 0) {
        // A cut: the new state's events at its start time fire now.
        const int entered = current_;
        const bool ok = FireEvents(entered, time_, time_, true);
        if (Object::Resolve(self) != this) return;
        updating_ = false;
        if (!ok || current_ != entered) return;
        updating_ = true;
        fresh_ = false;
    }

    if (next_ >= 0) {
        // A fade begun this frame has weight 0 and still shows the old state; 0.1 seconds into a
        // 0.4 second fade gives 0.25.
        const float w = fadeDuration_ > 0.0f ? std::clamp(fadeElapsed_ / fadeDuration_, 0.0f, 1.0f) : 1.0f;
        Sample(current_, time_, 1.0f - w);
        Sample(next_, nextTime_, w);
    } else {
        Sample(current_, time_, 1.0f);
    }
    Write();
    updating_ = false;
}

// Saves settings only; parameter values and the playback position are not stored.
void Animator::Serialize(Archive& ar) {
    Behaviour::Serialize(ar);
    ar.Field("controller", controller_);
    ar.Field("speed", speed_);
    ar.Field("updateMode", updateMode_);
    ar.Field("keepAnimatorStateOnDisable", keepStateOnDisable_);
}

void Animator::OnEnable() {
    detail::EnabledAnimators().Add(this);
    // Bind again on the first update (children may have changed); start over unless told to keep the state.
    bound_ = false;
    // Bind acts on this flag later. Keeping the state needs an earlier Advance, so a first enable
    // always starts from the defaults.
    if (!(keepStateOnDisable_ && hasRun_)) resetPending_ = true;
}

// Values and position stay in memory; the next OnEnable decides whether they survive.
void Animator::OnDisable() {
    detail::EnabledAnimators().Remove(this);
}

}  // namespace platform
