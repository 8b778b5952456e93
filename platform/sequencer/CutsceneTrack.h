#pragma once
// CutsceneTrack<Clip>: one track of a cutscene: a name (for authors and messages), the name of the
// director binding it drives, a muted flag, and its clips. Clips may come in any order and may overlap:
// at any time the clip with the latest start at or before that time governs the track (ties go to the
// later clip in the list). Before a track's first clip it changes nothing.
//
// TrackTraits<Clip> gives each kind its TrackKind, the asset field that lists its tracks and whether
// the track drives a bound object (time dilation and signals do not).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Archive.h"
#include "platform/sequencer/CutsceneClips.h"

namespace platform {

enum class TrackKind : std::int32_t {
    Light,
    AgentDestination,
    Fade,
    Text,
    TimeDilation,
    Tween,
    Video,
    Signal
};

template <class Clip>
struct TrackTraits;
template <>
struct TrackTraits<LightClip> {
    static constexpr TrackKind kind = TrackKind::Light;
    static constexpr std::string_view field = "lightTracks";
    static constexpr bool bound = true;
};
template <>
struct TrackTraits<AgentDestinationClip> {
    static constexpr TrackKind kind = TrackKind::AgentDestination;
    static constexpr std::string_view field = "agentTracks";
    static constexpr bool bound = true;
};
template <>
struct TrackTraits<FadeClip> {
    static constexpr TrackKind kind = TrackKind::Fade;
    static constexpr std::string_view field = "fadeTracks";
    static constexpr bool bound = true;
};
template <>
struct TrackTraits<TextClip> {
    static constexpr TrackKind kind = TrackKind::Text;
    static constexpr std::string_view field = "textTracks";
    static constexpr bool bound = true;
};
template <>
struct TrackTraits<TimeDilationClip> {
    static constexpr TrackKind kind = TrackKind::TimeDilation;
    static constexpr std::string_view field = "timeDilationTracks";
    static constexpr bool bound = false;
};
template <>
struct TrackTraits<TweenClip> {
    static constexpr TrackKind kind = TrackKind::Tween;
    static constexpr std::string_view field = "tweenTracks";
    static constexpr bool bound = true;
};
template <>
struct TrackTraits<VideoTrackClip> {
    static constexpr TrackKind kind = TrackKind::Video;
    static constexpr std::string_view field = "videoTracks";
    static constexpr bool bound = true;
};
template <>
struct TrackTraits<SignalClip> {
    static constexpr TrackKind kind = TrackKind::Signal;
    static constexpr std::string_view field = "signalTracks";
    static constexpr bool bound = false;
};

template <class Clip>
struct CutsceneTrack {
    using ClipType = Clip;

    std::string name;
    std::string binding;  // unused by the kinds that drive no object
    bool muted = false;
    std::vector<Clip> clips;

    // The clip that governs time `t` (latest start at or before it), or -1.
    int GoverningClip(double t) const {
        int found = -1;
        for (int i = 0; i < static_cast<int>(clips.size()); ++i)
            if (clips[i].start <= t && (found < 0 || clips[i].start >= clips[found].start)) found = i;
        return found;
    }
    // The governing clip if `t` lies inside it (start <= t < end), else -1.
    int RunningClip(double t) const {
        const int i = GoverningClip(t);
        return i >= 0 && t < clips[i].end() ? i : -1;
    }
    // Whether clip a comes before clip b in (start, list position) order.
    bool Before(int a, int b) const {
        return clips[a].start < clips[b].start || (clips[a].start == clips[b].start && a < b);
    }
    // The clip after `previous` in (start, list position) order (-1: the first), or -1 at the end.
    int NextInStartOrder(int previous) const {
        int next = -1;
        for (int i = 0; i < static_cast<int>(clips.size()); ++i)
            if ((previous < 0 || Before(previous, i)) && (next < 0 || Before(i, next))) next = i;
        return next;
    }
    // The latest clip end, 0 without clips.
    double End() const {
        double e = 0.0;
        for (const Clip& c : clips) e = c.end() > e ? c.end() : e;
        return e;
    }

    void Serialize(Archive& ar) {
        ar.Field("name", name);
        if constexpr (TrackTraits<Clip>::bound) ar.Field("binding", binding);
        ar.Field("muted", muted);
        ar.Field("clips", clips);
    }
};

using LightTrack = CutsceneTrack<LightClip>;
using AgentDestinationTrack = CutsceneTrack<AgentDestinationClip>;
using FadeTrack = CutsceneTrack<FadeClip>;
using TextTrack = CutsceneTrack<TextClip>;
using TimeDilationTrack = CutsceneTrack<TimeDilationClip>;
using TweenTrack = CutsceneTrack<TweenClip>;
using VideoTrack = CutsceneTrack<VideoTrackClip>;
using SignalTrack = CutsceneTrack<SignalClip>;

std::span<const EnumEntry> EnumEntries(TrackKind*);
std::string_view TrackKindName(TrackKind kind);

}  // namespace platform
