/*
 * Computes a clip's eased blend and lists each clip kind's fields for the archive. Serialize is
 * not virtual, so it has to be called on the concrete clip type; each kind then calls the base
 * explicitly to add the shared start, duration and ease.
 */
#include "platform/sequencer/CutsceneClips.h"

#include "platform/video/VideoClip.h"

namespace platform {

std::span<const EnumEntry> EnumEntries(TweenSpace*) {
    static constexpr EnumEntry entries[] = {{"Local", 0}, {"World", 1}};
    return entries;
}

float CutsceneClip::BlendAt(double t) const {
    if (t < start) return 0.0f;
    // A zero duration returns here, before the division below: with start 2 the blend jumps from 0
    // to 1 at t = 2. The negated test also catches NaN.
    if (!(duration > 0.0f) || t >= end()) return 1.0f;
    // Start 2, duration 4 and t = 3 pass 0.25 to the ease.
    return ApplyEase(ease, float((t - start) / duration));
}

void CutsceneClip::Serialize(Archive& ar) {
    ar.Field("start", start, FieldRange::AtLeast(0));
    ar.Field("duration", duration, FieldRange::AtLeast(0));
    ar.Field("ease", ease);
}

void LightClip::Serialize(Archive& ar) {
    CutsceneClip::Serialize(ar);
    ar.Field("controlIntensity", controlIntensity);
    ar.Field("fromIntensity", fromIntensity, FieldRange::AtLeast(0));
    ar.Field("toIntensity", toIntensity, FieldRange::AtLeast(0));
    ar.Field("controlColor", controlColor);
    ar.Field("fromColor", fromColor);
    ar.Field("toColor", toColor);
}

void AgentDestinationClip::Serialize(Archive& ar) {
    CutsceneClip::Serialize(ar);
    ar.Field("destination", destination);
    ar.Field("destinationBinding", destinationBinding);
}

void FadeClip::Serialize(Archive& ar) {
    CutsceneClip::Serialize(ar);
    // from may be above to: 1 to 0 runs the alpha downwards.
    ar.Field("from", from, FieldRange{0, 1});
    ar.Field("to", to, FieldRange{0, 1});
}

void TextClip::Serialize(Archive& ar) {
    CutsceneClip::Serialize(ar);
    ar.Field("text", text);
}

void TimeDilationClip::Serialize(Archive& ar) {
    CutsceneClip::Serialize(ar);
    ar.Field("timeScale", timeScale, FieldRange{0, 100});
}

void TweenClip::Serialize(Archive& ar) {
    CutsceneClip::Serialize(ar);
    ar.Field("space", space);
    // Values are archived whether or not their tween flag is set, so turning a part off does not
    // lose them.
    ar.Field("tweenPosition", tweenPosition);
    ar.Field("fromPosition", fromPosition);
    ar.Field("toPosition", toPosition);
    ar.Field("tweenRotation", tweenRotation);
    ar.Field("fromRotation", fromRotation);
    ar.Field("toRotation", toRotation);
    ar.Field("tweenScale", tweenScale);
    ar.Field("fromScale", fromScale);
    ar.Field("toScale", toScale);
}

void VideoTrackClip::Serialize(Archive& ar) {
    CutsceneClip::Serialize(ar);
    ar.Field("clip", clip);
    ar.Field("stopAtEnd", stopAtEnd);
}

void SignalClip::Serialize(Archive& ar) {
    CutsceneClip::Serialize(ar);
    // The inherited duration is archived for signals as well, though it has no effect on them.
    ar.Field("signal", signal);
    ar.Field("retroactive", retroactive);
}

}  // namespace platform
