/*
 * Stores curves and events in time order and evaluates curves by linear interpolation. SetCurve,
 * AddEvent and OnAfterLoad do the sorting that Evaluate and length rely on. Changes made through
 * the clip's methods end in Changed, which signals that bindings built from the old data are out
 * of date.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>

#include "platform/animation/internal/AnimationData.h"
#include "platform/core/Archive.h"

namespace platform {

void Keyframe::Serialize(Archive& ar) {
    ar.Field("time", time);
    ar.Field("value", value);
}

// After the end checks t lies between the first and last key, so the key found has one before it.
// Keys (1, 10) and (3, 20) at 1.5 give 10 + 10 * 0.25 = 12.5.
float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return 0.0f;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // First key after t; keys are few, and sorted.
    auto it =
        std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    const float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    return a.value + (b.value - a.value) * ((t - a.time) / span);
}

void AnimationCurve::Serialize(Archive& ar) {
    ar.Field("path", path);
    ar.Field("type", type);
    ar.Field("propertyName", propertyName);
    ar.Field("keys", keys);
}

void AnimationEvent::Serialize(Archive& ar) {
    ar.Field("time", time, FieldRange::AtLeast(0));
    ar.Field("functionName", functionName);
    ar.Field("argument", argument);
    ar.Field("intParameter", intParameter);
    ar.Field("floatParameter", floatParameter);
    ar.Field("stringParameter", stringParameter);
    ar.Field("boolParameter", boolParameter);
    ar.Field("objectReferenceParameter", objectReferenceParameter);
}

// An event after the last key lengthens the clip: keys up to 1.0 and an event at 1.5 give 1.5.
float AnimationClip::length() const {
    if (length_ > 0.0f) return length_;
    float end = 0.0f;
    for (const AnimationCurve& c : curves_)
        if (!c.keys.empty()) end = std::max(end, c.keys.back().time);
    for (const AnimationEvent& e : events_) end = std::max(end, e.time);
    return end;
}

void AnimationClip::length(float seconds) {
    length_ = std::max(0.0f, seconds);
    Changed();
}

void AnimationClip::loop(bool value) {
    loop_ = value;
    Changed();
}

// Always appends, even when a curve for the same property exists. The returned reference lasts
// until the next SetCurve or ClearCurves, and edits through it do not call Changed.
AnimationCurve& AnimationClip::SetCurve(std::string path, std::string type, std::string propertyName,
                                        std::vector<Keyframe> keys) {
    AnimationCurve c;
    c.path = std::move(path);
    c.type = std::move(type);
    c.propertyName = std::move(propertyName);
    c.keys = std::move(keys);
    // A stable sort keeps keys of equal time in the given order, so two of them make a step from
    // the first value to the second.
    std::stable_sort(c.keys.begin(), c.keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    curves_.push_back(std::move(c));
    Changed();
    return curves_.back();
}

void AnimationClip::AddEvent(const AnimationEvent& event) {
    events_.push_back(event);
    SortEvents();
    Changed();
}

void AnimationClip::ClearCurves() {
    curves_.clear();
    Changed();
}

void AnimationClip::Serialize(Archive& ar) {
    DataAsset::Serialize(ar);
    ar.Field("length", length_, FieldRange::AtLeast(0));
    ar.Field("loop", loop_);
    ar.Field("curves", curves_);
    ar.Field("events", events_);
}

void AnimationClip::OnAfterLoad() {
    for (AnimationCurve& c : curves_)
        std::stable_sort(c.keys.begin(), c.keys.end(),
                         [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    SortEvents();
    Changed();
}

void AnimationClip::SortEvents() {
    std::stable_sort(events_.begin(), events_.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

void AnimationClip::Changed() {
    detail::AnimationDataChanged();
}

}  // namespace platform
