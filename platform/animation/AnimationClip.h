#pragma once
// AnimationClip: a data asset of keyed curves and animation events.
//
// A curve keys one float property of an object below the animator:
//   path          the object, as a path of child names below the animator's object ("" = that object);
//   type          "Transform" (the default), or the registered full name of a component type;
//   propertyName  for transforms: "localPosition.x|y|z", "localEulerAngles.x|y|z", "localScale.x|y|z";
//                 for components: a float property registered with AnimatedProperties.
// Keys are sorted by time and interpolated linearly; before the first key and after the last the end
// values hold. A curve without keys is ignored.
//
// An animation event names a bindable method (see TypeRegistry) and the argument it passes; at its clip
// time it calls that method on the animator's object and on each of its components whose type has it.
//
// The clip's length is `length` when positive, else the time of its last key or event. `loop` makes a
// state playing the clip wrap around; otherwise the clip holds its last frame.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/animation/AnimatorTypes.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Ref.h"

namespace platform {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    void Serialize(Archive& ar);
};

struct AnimationCurve {
    std::string path;
    std::string type = "Transform";
    std::string propertyName;
    std::vector<Keyframe> keys;

    // The value at `time` (linear between keys, the end values outside them; 0 without keys).
    float Evaluate(float time) const;
    void Serialize(Archive& ar);
};

struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
    AnimationEventArgument argument = AnimationEventArgument::None;
    std::int32_t intParameter = 0;
    float floatParameter = 0.0f;
    std::string stringParameter;
    bool boolParameter = false;
    Ref<Object> objectReferenceParameter;
    void Serialize(Archive& ar);
};

class AnimationClip : public DataAsset {
public:
    float length() const;
    void length(float seconds);
    bool loop() const { return loop_; }
    void loop(bool value);

    const std::vector<AnimationCurve>& curves() const { return curves_; }
    const std::vector<AnimationEvent>& events() const { return events_; }
    // Adds a curve (its keys are sorted by time) and returns it.
    AnimationCurve& SetCurve(std::string path, std::string type, std::string propertyName,
                             std::vector<Keyframe> keys);
    void AddEvent(const AnimationEvent& event);
    void ClearCurves();

    void Serialize(Archive& ar) override;
    void OnAfterLoad() override;

private:
    void Changed();
    void SortEvents();
    float length_ = 0.0f;
    bool loop_ = false;
    std::vector<AnimationCurve> curves_;
    std::vector<AnimationEvent> events_;
};

}  // namespace platform
