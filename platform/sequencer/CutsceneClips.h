#pragma once
// The clips of the ready-made cutscene tracks. Every clip has a start and a duration in seconds of
// cutscene time (both at least 0; content with a negative one is refused at load) and an ease; each
// kind adds its own data. A clip of duration 0 jumps straight to its end state.
//
//   LightClip             a Light's intensity and/or colour from -> to
//   AgentDestinationClip  sets a NavMeshAgent's destination at the clip's start: a fixed point, or the
//                         position of another of the director's bindings (a scene object) at that moment
//   FadeClip              an alpha from -> to: a CanvasGroup's alpha, or a Graphic's (Image, Text) tint alpha
//   TextClip              sets a Text's text at the clip's start
//   TimeDilationClip      Time.timeScale while the clip runs; the scale from before is restored after it
//   TweenClip             a Transform's position, rotation and/or scale from -> to, local or world
//   VideoTrackClip        plays a VideoPlayer at the clip's start (optionally a given clip), and stops it
//                         at the clip's end when stopAtEnd is set
//   SignalClip            a named signal raised when playback passes the clip's start (duration unused)
#include <cstdint>
#include <span>
#include <string>

#include "platform/core/Archive.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/sequencer/Ease.h"

namespace platform {

class VideoClip;

struct CutsceneClip {
    float start = 0.0f;
    float duration = 1.0f;
    Ease ease = Ease::Linear;

    double end() const { return double(start) + double(duration); }
    // The eased blend at cutscene time `t`: 0 before the start, 1 from the end on.
    float BlendAt(double t) const;
    void Serialize(Archive& ar);
};

struct LightClip : CutsceneClip {
    bool controlIntensity = true;
    float fromIntensity = 1.0f;
    float toIntensity = 1.0f;
    bool controlColor = false;
    Color fromColor = Color::White();
    Color toColor = Color::White();
    void Serialize(Archive& ar);
};

struct AgentDestinationClip : CutsceneClip {
    Vector3 destination{0, 0, 0};
    // When set: the name of a director binding (a scene object or a component of one) whose position is
    // the destination, read when the clip starts. Else `destination` is used.
    std::string destinationBinding;
    void Serialize(Archive& ar);
};

struct FadeClip : CutsceneClip {
    float from = 0.0f;
    float to = 1.0f;
    void Serialize(Archive& ar);
};

struct TextClip : CutsceneClip {
    std::string text;
    void Serialize(Archive& ar);
};

struct TimeDilationClip : CutsceneClip {
    float timeScale = 0.5f;
    void Serialize(Archive& ar);
};

enum class TweenSpace : std::int32_t { Local = 0, World = 1 };
std::span<const EnumEntry> EnumEntries(TweenSpace*);

struct TweenClip : CutsceneClip {
    TweenSpace space = TweenSpace::Local;
    bool tweenPosition = true;
    Vector3 fromPosition{0, 0, 0};
    Vector3 toPosition{0, 0, 0};
    bool tweenRotation = false;
    Quaternion fromRotation{1, 0, 0, 0};
    Quaternion toRotation{1, 0, 0, 0};
    bool tweenScale = false;  // always local
    Vector3 fromScale{1, 1, 1};
    Vector3 toScale{1, 1, 1};
    void Serialize(Archive& ar);
};

struct VideoTrackClip : CutsceneClip {
    // Given to the player before it plays; when empty the player keeps its own clip.
    Ref<VideoClip> clip;
    bool stopAtEnd = true;
    void Serialize(Archive& ar);
};

struct SignalClip : CutsceneClip {
    std::string signal;
    // Also raised when a jump of the director's time passes the clip's start (a skip to the end).
    bool retroactive = false;
    void Serialize(Archive& ar);
};

}  // namespace platform
