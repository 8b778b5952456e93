#pragma once
// AnimatorController: a data asset describing one state machine: parameters, states and transitions.
//
// - Parameters (float, int, bool, trigger) are found by id: Animator::StringToHash(name).
// - Each state plays one clip (or none) at `speed`, times the float parameter `speedParameter` when one
//   is named. The machine starts in `defaultState` (the first state when empty or unknown).
// - Transitions leave the current state, or any state (`anyStateTransitions`, checked first). A
//   transition is taken when all its conditions hold and, with `hasExitTime`, when the state's normalised
//   time reaches `exitTime` this frame (below 1 on a looping clip: at that fraction of every loop). A
//   transition with neither conditions nor exit time is never taken. Taking it consumes the triggers its
//   conditions read. `duration` is seconds of cross-fade (0 cuts); the destination starts at the
//   normalised time `offset`. A transition in progress is not interrupted.
// - One layer; no blend trees. Names that refer to nothing (a destination state, a condition's
//   parameter) are reported once when the controller is first used; such a transition is never taken.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorTypes.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Ref.h"

namespace platform {

class AnimationClip;

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    std::int32_t defaultInt = 0;
    bool defaultBool = false;
    void Serialize(Archive& ar);

    // Run time: the name's id and hash.
    int nameHash = 0;
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
    void Serialize(Archive& ar);

    int parameterIndex = -1;  // run time
};

struct AnimatorStateTransition {
    std::string destinationState;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.0f;
    float offset = 0.0f;
    void Serialize(Archive& ar);

    int destinationIndex = -1;  // run time
};

struct AnimatorState {
    std::string name;
    Ref<AnimationClip> clip;
    float speed = 1.0f;
    std::string speedParameter;
    std::vector<AnimatorStateTransition> transitions;
    void Serialize(Archive& ar);

    int nameHash = 0;              // run time
    int speedParameterIndex = -1;  // run time
};

class AnimatorController : public DataAsset {
public:
    const std::vector<AnimatorControllerParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorStateTransition>& anyStateTransitions() const { return anyStateTransitions_; }
    const std::string& defaultState() const { return defaultState_; }

    // ---- building in code ----
    void AddParameter(std::string name, AnimatorControllerParameterType type);
    AnimatorControllerParameter& parameterAt(std::size_t i);
    AnimatorState& AddState(std::string name, AnimationClip* clip = nullptr);
    // A transition from the state `from` (which must exist) to `to`; returns it for conditions and timing.
    AnimatorStateTransition& AddTransition(std::string_view from, std::string to);
    AnimatorStateTransition& AddAnyStateTransition(std::string to);
    static void AddCondition(AnimatorStateTransition& t, AnimatorConditionMode mode, std::string parameter,
                             float threshold = 0.0f);
    void defaultState(std::string name);
    // Call after changing a state or transition through the references above.
    void MarkChanged();

    // ---- used by animators ----
    // Resolves names to indexes (once per change).
    void Prepare();
    int FindParameter(int id) const;
    int FindState(int nameHash) const;
    int defaultStateIndex() const { return defaultIndex_; }
    // True the first time it is asked about an id: a missing parameter is reported once per controller.
    bool FirstMissing(int id) const;

    void Serialize(Archive& ar) override;
    void OnAfterLoad() override;

private:
    std::vector<AnimatorControllerParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::string defaultState_;
    std::vector<AnimatorStateTransition> anyStateTransitions_;

    bool prepared_ = false;
    int defaultIndex_ = -1;
    mutable std::vector<int> reportedMissing_;
    void PrepareTransition(AnimatorStateTransition& t, std::string_view from);
};

}  // namespace platform
