#pragma once
// Animator: plays an AnimatorController on its object.
//
// Parameters are reached by id (StringToHash of the name) or by name. A name or id the controller does
// not have, or one of another type (SetFloat on a bool), changes nothing and reads as 0 / false; it is
// reported once per controller and id as a warning, so a per-frame setter never floods the log. Without
// a controller every call is silently ignored.
//
// Each update (after Update for the Normal and UnscaledTime modes, in the fixed step for AnimatePhysics):
//  1. the current state's normalised time advances by deltaTime x speed x state speed / clip length (a
//     state without a clip, or with a clip of no length, counts as one second long); animation events
//     whose time was passed fire, in time order (events fire when playing forwards);
//  2. transitions are checked (see AnimatorController); a taken one cuts, or starts a cross-fade;
//  3. the clips are sampled and written to their targets. While cross-fading, a property keyed by both
//     clips is blended by the fade's progress; one keyed by only one of them takes that clip's value.
//
// Binding: curves and event receivers are resolved against the hierarchy when the animator is first
// updated after being enabled, after its controller or any clip changed, and on Rebind(). A curve whose
// path, component or property is missing is reported once per binding and skipped. Objects and
// components added under the animator later are picked up by the next Rebind().
//
// Enabling starts the default state with the controller's default parameter values, unless
// keepAnimatorStateOnDisable was set and the animator had run before.
//
// Once bound, an update allocates nothing.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorTypes.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {

class AnimationClip;
class AnimatorController;
struct AnimatedFloatProperty;
struct AnimationCurve;
struct AnimationEvent;
struct AnimatorStateTransition;
struct MethodInfo;

struct AnimatorStateInfo {
    int shortNameHash = 0;
    // Loops counted in the integer part (for looping clips).
    float normalizedTime = 0.0f;
    float length = 0.0f;
    float speed = 1.0f;
    bool loop = false;
    bool IsName(std::string_view name) const;
};

class Animator : public Behaviour {
public:
    Animator();
    ~Animator() override;

    // A stable 32-bit hash of a name (FNV-1a), the id of parameters and states.
    static int StringToHash(std::string_view name);

    AnimatorController* controller() const;
    void controller(AnimatorController* value);
    float speed() const { return speed_; }
    void speed(float value) { speed_ = value; }
    AnimatorUpdateMode updateMode() const { return updateMode_; }
    void updateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
    bool keepAnimatorStateOnDisable() const { return keepStateOnDisable_; }
    void keepAnimatorStateOnDisable(bool v) { keepStateOnDisable_ = v; }

    // ---- parameters ----
    void SetFloat(int id, float value);
    void SetFloat(std::string_view name, float value) {
        CheckNamed(name, AnimatorControllerParameterType::Float);
        SetFloat(StringToHash(name), value);
    }
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const {
        CheckNamed(name, AnimatorControllerParameterType::Float);
        return GetFloat(StringToHash(name));
    }
    void SetInteger(int id, std::int32_t value);
    void SetInteger(std::string_view name, std::int32_t value) {
        CheckNamed(name, AnimatorControllerParameterType::Int);
        SetInteger(StringToHash(name), value);
    }
    std::int32_t GetInteger(int id) const;
    std::int32_t GetInteger(std::string_view name) const {
        CheckNamed(name, AnimatorControllerParameterType::Int);
        return GetInteger(StringToHash(name));
    }
    void SetBool(int id, bool value);
    void SetBool(std::string_view name, bool value) {
        CheckNamed(name, AnimatorControllerParameterType::Bool);
        SetBool(StringToHash(name), value);
    }
    bool GetBool(int id) const;
    bool GetBool(std::string_view name) const {
        CheckNamed(name, AnimatorControllerParameterType::Bool);
        return GetBool(StringToHash(name));
    }
    void SetTrigger(int id);
    void SetTrigger(std::string_view name) {
        CheckNamed(name, AnimatorControllerParameterType::Trigger);
        SetTrigger(StringToHash(name));
    }
    void ResetTrigger(int id);
    void ResetTrigger(std::string_view name) {
        CheckNamed(name, AnimatorControllerParameterType::Trigger);
        ResetTrigger(StringToHash(name));
    }
    bool HasParameter(int id) const;
    int parameterCount() const;

    // ---- playback ----
    AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
    // The state being faded to, or a zero info when not in a transition.
    AnimatorStateInfo GetNextAnimatorStateInfo() const;
    bool IsInTransition() const { return next_ >= 0; }
    bool HasState(int stateNameHash) const;
    // Jumps to a state at once (no fade); an unknown state is reported once and ignored.
    void Play(std::string_view stateName, float normalizedTime = 0.0f) {
        Play(StringToHash(stateName), normalizedTime);
    }
    void Play(int stateNameHash, float normalizedTime = 0.0f);
    // Advances the animator now by `deltaTime` seconds (before the animator speed).
    void Advance(float deltaTime);
    // Binds curves and events again, keeping the state and parameters.
    void Rebind();

    void Serialize(Archive& ar) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Value {
        float f = 0.0f;
        std::int32_t i = 0;
        bool b = false;
    };
    struct TransformTarget {
        ObjectHandle handle;
        float values[9];
        float weights[9];
        std::uint16_t keyed = 0;
        bool eulerValid = false;
        Quaternion writtenRotation{1, 0, 0, 0};
        Vector3 writtenEuler{0, 0, 0};
    };
    struct FloatTarget {
        ObjectHandle handle;
        const AnimatedFloatProperty* property = nullptr;
        float value = 0.0f;
        float weight = 0.0f;
    };
    struct CurveBinding {
        int curve;    // index in the clip's curves
        int target;   // transform or float target index
        int channel;  // 0-8 for transforms, -1 for float targets
    };
    struct EventReceiver {
        ObjectHandle target;
        const MethodInfo* method;
    };
    struct EventBinding {
        int receiversBegin = 0;
        int receiversEnd = 0;
    };
    // Per state: its clip's bindings as ranges of the flat vectors.
    struct StateBinding {
        Ref<AnimationClip> clip;
        int curvesBegin = 0, curvesEnd = 0;
        int eventsBegin = 0, eventsEnd = 0;
    };

    void EnsureBound();
    void Bind();
    void BindClip(StateBinding& sb, AnimationClip& clip);
    void ResetState();
    int Param(int id, AnimatorControllerParameterType type) const;
    void Report(int id, std::string_view name, const char* what) const;
    bool CheckNamed(std::string_view name, AnimatorControllerParameterType type) const;
    float StateLength(int state) const;
    float StateSpeed(int state) const;
    bool ConditionsHold(const AnimatorStateTransition& t) const;
    void ConsumeTriggers(const AnimatorStateTransition& t);
    bool TryTransitions(float previousTime);
    void StartTransition(const AnimatorStateTransition& t);
    // Fires the events of `state` between two normalised times; false when this animator went away.
    bool FireEvents(int state, float from, float to, bool includeStart);
    void Invoke(const AnimationEvent& e, const EventReceiver& r);
    void Sample(int state, float normalizedTime, float weight);
    void Write();

    Ref<AnimatorController> controller_;
    float speed_ = 1.0f;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
    bool keepStateOnDisable_ = false;

    // Run time.
    std::vector<Value> values_;
    int current_ = -1;
    float time_ = 0.0f;  // normalised time of the current state
    bool fresh_ = true;  // the current state has not fired its start events yet
    int next_ = -1;
    float nextTime_ = 0.0f;
    bool nextFresh_ = true;
    float fadeElapsed_ = 0.0f;
    float fadeDuration_ = 0.0f;
    bool hasRun_ = false;
    bool bound_ = false;
    bool updating_ = false;
    bool resetPending_ = true;
    std::uint64_t boundGeneration_ = 0;
    const AnimatorController* boundController_ = nullptr;

    std::vector<TransformTarget> transforms_;
    std::vector<FloatTarget> floats_;
    std::vector<CurveBinding> curves_;
    std::vector<EventReceiver> receivers_;
    std::vector<EventBinding> events_;
    std::vector<StateBinding> states_;
};

}  // namespace platform
