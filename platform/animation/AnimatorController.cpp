/*
 * Builds a state machine as data linked by name, then turns those names into vector indexes before
 * use. Edits made through the controller's own methods clear prepared_ and call
 * detail::AnimationDataChanged; the next Prepare hashes the names and resolves destinations,
 * condition parameters, speed parameters and the default state. The Find methods compare those
 * stored hashes, so their answers are current only after Prepare. A name that resolves to nothing
 * leaves -1 as its index instead of stopping the work.
 */
#include "platform/animation/AnimatorController.h"

#include <algorithm>
#include <stdexcept>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/internal/AnimationData.h"
#include "platform/core/Archive.h"
#include "platform/core/Log.h"

namespace platform {

void AnimatorControllerParameter::Serialize(Archive& ar) {
    ar.Field("name", name);
    ar.Field("type", type);
    ar.Field("defaultFloat", defaultFloat);
    ar.Field("defaultInt", defaultInt);
    ar.Field("defaultBool", defaultBool);
}

void AnimatorCondition::Serialize(Archive& ar) {
    ar.Field("mode", mode);
    ar.Field("parameter", parameter);
    ar.Field("threshold", threshold);
}

// destinationIndex is left out because Prepare derives it from destinationState. The range given
// for exitTime has no upper bound, so 2.5 lies within it, while offset is a fraction from 0 to 1.
void AnimatorStateTransition::Serialize(Archive& ar) {
    ar.Field("destinationState", destinationState);
    ar.Field("conditions", conditions);
    ar.Field("hasExitTime", hasExitTime);
    ar.Field("exitTime", exitTime, FieldRange::AtLeast(0));
    ar.Field("duration", duration, FieldRange::AtLeast(0));
    ar.Field("offset", offset, FieldRange{0, 1});
}

void AnimatorState::Serialize(Archive& ar) {
    ar.Field("name", name);
    ar.Field("clip", clip);
    ar.Field("speed", speed);
    ar.Field("speedParameter", speedParameter);
    ar.Field("transitions", transitions);
}

void AnimatorController::AddParameter(std::string name, AnimatorControllerParameterType type) {
    AnimatorControllerParameter p;
    p.name = std::move(name);
    p.type = type;
    parameters_.push_back(std::move(p));
    MarkChanged();
}

// Marks the change before handing out the reference, since a write through it can't be seen here.
// A reference kept past the next Prepare needs its own MarkChanged after a write. An index out of
// range throws std::out_of_range.
AnimatorControllerParameter& AnimatorController::parameterAt(std::size_t i) {
    MarkChanged();
    return parameters_.at(i);
}

// The reference points into states_, so a later AddState can reallocate the vector and leave it
// dangling. Finish with one state before adding the next.
AnimatorState& AnimatorController::AddState(std::string name, AnimationClip* clip) {
    AnimatorState s;
    s.name = std::move(name);
    s.clip = clip;
    states_.push_back(std::move(s));
    MarkChanged();
    return states_.back();
}

// The first state named `from` gets the transition; a later state with the same name is not
// reached. `to` is not checked here, so transitions may be added before their destination state
// exists. An unknown `from` throws before anything is changed.
AnimatorStateTransition& AnimatorController::AddTransition(std::string_view from, std::string to) {
    for (AnimatorState& s : states_) {
        if (s.name != from) continue;
        AnimatorStateTransition t;
        t.destinationState = std::move(to);
        s.transitions.push_back(std::move(t));
        MarkChanged();
        return s.transitions.back();
    }
    throw std::invalid_argument("AnimatorController::AddTransition: no state named " + std::string(from));
}

AnimatorStateTransition& AnimatorController::AddAnyStateTransition(std::string to) {
    AnimatorStateTransition t;
    t.destinationState = std::move(to);
    anyStateTransitions_.push_back(std::move(t));
    MarkChanged();
    return anyStateTransitions_.back();
}

// Being static, this has no controller whose prepared_ it could clear. On a controller that is
// already prepared, follow it with MarkChanged so that the new condition's parameterIndex is
// resolved.
void AnimatorController::AddCondition(AnimatorStateTransition& t, AnimatorConditionMode mode,
                                      std::string parameter, float threshold) {
    AnimatorCondition c;
    c.mode = mode;
    c.parameter = std::move(parameter);
    c.threshold = threshold;
    t.conditions.push_back(std::move(c));
    detail::AnimationDataChanged();
}

void AnimatorController::defaultState(std::string name) {
    defaultState_ = std::move(name);
    MarkChanged();
}

// Old hashes and indexes stay in place until the next Prepare overwrites them. reportedMissing_ is
// kept too, so an id already reported stays silent after an edit.
void AnimatorController::MarkChanged() {
    prepared_ = false;
    detail::AnimationDataChanged();
}

// Needs the hashes of all states and parameters to be filled in already. `from` serves only as
// text for the warnings, which is why the any-state list can pass a label that is no state's name.
void AnimatorController::PrepareTransition(AnimatorStateTransition& t, std::string_view from) {
    const int hash = Animator::StringToHash(t.destinationState);
    t.destinationIndex = FindState(hash);
    if (t.destinationIndex < 0)
        Log::Warning(
            fmt::format("Animator controller '{}': the transition from '{}' leads to no state named '{}'",
                        name(), from, t.destinationState),
            this);
    for (AnimatorCondition& c : t.conditions) {
        c.parameterIndex = FindParameter(Animator::StringToHash(c.parameter));
        if (c.parameterIndex < 0)
            Log::Warning(
                fmt::format(
                    "Animator controller '{}': a transition from '{}' tests the unknown parameter '{}'",
                    name(), from, c.parameter),
                this);
    }
}

void AnimatorController::Prepare() {
    if (prepared_) return;
    prepared_ = true;
    // Both hash loops finish before any lookup, because a transition in the first state may lead
    // to the last one and FindState compares stored hashes. Resolving inside the same loop would
    // miss states further down.
    for (AnimatorControllerParameter& p : parameters_) p.nameHash = Animator::StringToHash(p.name);
    for (AnimatorState& s : states_) s.nameHash = Animator::StringToHash(s.name);
    for (AnimatorState& s : states_) {
        // An empty name means no speed parameter and gives -1 silently; a name that isn't found
        // also gives -1, but with a warning.
        s.speedParameterIndex =
            s.speedParameter.empty() ? -1 : FindParameter(Animator::StringToHash(s.speedParameter));
        if (!s.speedParameter.empty() && s.speedParameterIndex < 0)
            Log::Warning(
                fmt::format("Animator controller '{}': state '{}' names the unknown speed parameter '{}'",
                            name(), s.name, s.speedParameter),
                this);
        for (AnimatorStateTransition& t : s.transitions) PrepareTransition(t, s.name);
    }
    for (AnimatorStateTransition& t : anyStateTransitions_) PrepareTransition(t, "Any State");
    // With states Idle and Run, a default of "Run" gives 1, while an empty or unknown name keeps
    // 0. Without states the index is -1, so callers must check it before indexing.
    defaultIndex_ = states_.empty() ? -1 : 0;
    if (!defaultState_.empty()) {
        const int i = FindState(Animator::StringToHash(defaultState_));
        if (i >= 0) defaultIndex_ = i;
    }
}

// A linear search in which the first match wins, so a second parameter with the same name or hash
// can't be found by id.
int AnimatorController::FindParameter(int id) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].nameHash == id) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(int nameHash) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].nameHash == nameHash) return static_cast<int>(i);
    return -1;
}

// Asked about ids 7, 7 and 9 in turn, it answers true, false and true. The list is mutable so that
// const lookups can record what they reported.
bool AnimatorController::FirstMissing(int id) const {
    if (std::find(reportedMissing_.begin(), reportedMissing_.end(), id) != reportedMissing_.end())
        return false;
    reportedMissing_.push_back(id);
    return true;
}

void AnimatorController::Serialize(Archive& ar) {
    DataAsset::Serialize(ar);
    ar.Field("parameters", parameters_);
    ar.Field("states", states_);
    ar.Field("defaultState", defaultState_);
    ar.Field("anyStateTransitions", anyStateTransitions_);
}

// Loading fills the fields without going through the building methods, so the cached indexes have
// to be marked stale here.
void AnimatorController::OnAfterLoad() {
    MarkChanged();
}

}  // namespace platform
