#pragma once
// CutsceneAsset: an authored cutscene - its duration and its tracks, one list per track kind. The
// tracks name the objects they drive by binding names; a PlayableDirector in the scene maps those names
// to scene objects, so one cutscene asset can be played by several directors on different objects.
//
// duration: the authored `duration` when above 0, else the latest end of any clip. Clips reaching past
// an authored duration are cut there.
//
//   {"type": "CutsceneAsset", "fields": {"duration": 4,
//     "fadeTracks": [{"name": "Fade in", "binding": "Curtain", "clips": [{"start": 0, "duration": 1, "from":
//     1, "to": 0}]}], "textTracks": [{"binding": "Caption", "clips": [{"start": 1, "text": "Sector 7"}]}]}}
#include <vector>

#include "platform/core/DataAsset.h"
#include "platform/sequencer/CutsceneTrack.h"

namespace platform {

class CutsceneAsset : public DataAsset {
public:
    double duration() const;
    float authoredDuration() const { return duration_; }
    // Values at or below 0 (and NaN) mean "up to the last clip's end".
    void authoredDuration(float seconds) { duration_ = seconds > 0.0f ? seconds : 0.0f; }

    std::vector<LightTrack>& lightTracks() { return lightTracks_; }
    std::vector<AgentDestinationTrack>& agentTracks() { return agentTracks_; }
    std::vector<FadeTrack>& fadeTracks() { return fadeTracks_; }
    std::vector<TextTrack>& textTracks() { return textTracks_; }
    std::vector<TimeDilationTrack>& timeDilationTracks() { return timeDilationTracks_; }
    std::vector<TweenTrack>& tweenTracks() { return tweenTracks_; }
    std::vector<VideoTrack>& videoTracks() { return videoTracks_; }
    std::vector<SignalTrack>& signalTracks() { return signalTracks_; }

    // The track list of one clip kind: Tracks<FadeClip>() is fadeTracks().
    template <class Clip>
    std::vector<CutsceneTrack<Clip>>& Tracks();
    template <class Clip>
    const std::vector<CutsceneTrack<Clip>>& Tracks() const {
        return const_cast<CutsceneAsset*>(this)->Tracks<Clip>();
    }

    // Calls f(tracks) for each kind's list, in evaluation order: time dilation, tweens, lights, fades,
    // texts, agent destinations, videos, signals.
    template <class F>
    void ForEachTrackList(F&& f) {
        f(timeDilationTracks_);
        f(tweenTracks_);
        f(lightTracks_);
        f(fadeTracks_);
        f(textTracks_);
        f(agentTracks_);
        f(videoTracks_);
        f(signalTracks_);
    }
    template <class F>
    void ForEachTrackList(F&& f) const {
        const_cast<CutsceneAsset*>(this)->ForEachTrackList([&](const auto& list) { f(list); });
    }

    void Serialize(Archive& ar) override;

private:
    float duration_ = 0.0f;
    std::vector<LightTrack> lightTracks_;
    std::vector<AgentDestinationTrack> agentTracks_;
    std::vector<FadeTrack> fadeTracks_;
    std::vector<TextTrack> textTracks_;
    std::vector<TimeDilationTrack> timeDilationTracks_;
    std::vector<TweenTrack> tweenTracks_;
    std::vector<VideoTrack> videoTracks_;
    std::vector<SignalTrack> signalTracks_;
};

template <>
inline std::vector<LightTrack>& CutsceneAsset::Tracks<LightClip>() {
    return lightTracks_;
}
template <>
inline std::vector<AgentDestinationTrack>& CutsceneAsset::Tracks<AgentDestinationClip>() {
    return agentTracks_;
}
template <>
inline std::vector<FadeTrack>& CutsceneAsset::Tracks<FadeClip>() {
    return fadeTracks_;
}
template <>
inline std::vector<TextTrack>& CutsceneAsset::Tracks<TextClip>() {
    return textTracks_;
}
template <>
inline std::vector<TimeDilationTrack>& CutsceneAsset::Tracks<TimeDilationClip>() {
    return timeDilationTracks_;
}
template <>
inline std::vector<TweenTrack>& CutsceneAsset::Tracks<TweenClip>() {
    return tweenTracks_;
}
template <>
inline std::vector<VideoTrack>& CutsceneAsset::Tracks<VideoTrackClip>() {
    return videoTracks_;
}
template <>
inline std::vector<SignalTrack>& CutsceneAsset::Tracks<SignalClip>() {
    return signalTracks_;
}

}  // namespace platform
