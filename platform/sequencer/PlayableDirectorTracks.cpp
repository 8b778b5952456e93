// The director's track evaluation: what each kind of track does at a cutscene time.
//
// Tracks that blend (tweens, lights, fades) apply their governing clip while it runs and its end
// state once when it has ended (or was jumped over), then leave the object alone, so later clips of
// other tracks - or game code - may move it on. Tracks that act at clip starts (texts, agent
// destinations, videos) act when their governing clip changes; a loop starts a new pass in which they
// act again.
#include <algorithm>
#include <cmath>
#include <type_traits>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/render/Color.h"
#include "platform/render/Light.h"
#include "platform/sequencer/PlayableDirector.h"
#include "platform/sequencer/TrackBinding.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "platform/video/VideoPlayer.h"

namespace platform {

namespace {

template <class T>
T* TargetOf(ObjectHandle handle) {
    return static_cast<T*>(Object::Resolve(handle));
}

// Applies a blending track at `t` through apply(clip, blend). When the governing clip changes, the
// clips before it (in start order) that have ended by `t` get their end states first, so a frame or a
// jump that passes over them leaves what playing through them would have left.
template <class Track, class Apply>
void EvaluateBlend(const Track& track, int& governing, int& applied, double t, Apply&& apply) {
    const int g = track.GoverningClip(t);
    if (g != governing) {
        governing = g;
        applied = -1;
        for (int i = g < 0 ? -1 : track.NextInStartOrder(-1); i >= 0 && track.Before(i, g);
             i = track.NextInStartOrder(i))
            if (track.clips[i].end() <= t) apply(track.clips[i], 1.0f);
    }
    if (g < 0) return;
    const auto& clip = track.clips[g];
    if (t < clip.end()) {
        applied = -1;  // running
        apply(clip, clip.BlendAt(t));
    } else if (applied != g) {  // ended: its end state once, then the object is left alone
        applied = g;
        apply(clip, 1.0f);
    }
}

}  // namespace

void PlayableDirector::EvaluateAt(double t, bool jump) {
    CutsceneAsset* asset = asset_.get();
    if (!asset) return;
    if (tracks_.size() != TrackCount()) BindTracks();  // the cutscene's track lists were changed in code
    const std::uint64_t generation = generation_;
    wantedTimeScale_ = -1.0f;
    bool changed = false;
    ForEachTrackState(*asset, [&](const auto& track, TrackState& s) {
        if (changed || track.muted) return;
        EvaluateTrack(track, s, t, jump);
        changed = generation != generation_;
    });
    if (changed) return;  // a signal's listener stopped or restarted the director
    ApplyTimeScale();
    lastEvaluated_ = t;
}

void PlayableDirector::StartPass() {
    StopVideos();
    for (TrackState& s : tracks_) s.applied = s.governing = -1;
    lastEvaluated_ = -1.0;
}

void PlayableDirector::EndPass() {
    StopVideos();
    RestoreTimeScale();
}

void PlayableDirector::StopVideos() {
    CutsceneAsset* asset = asset_.get();
    if (!asset) return;
    ForEachTrackState(*asset, [&](const auto& track, TrackState& s) {
        if constexpr (std::is_same_v<std::decay_t<decltype(track)>, VideoTrack>) {
            if (s.applied >= 0 && s.applied < static_cast<int>(track.clips.size()) &&
                track.clips[s.applied].stopAtEnd)
                if (auto* player = TargetOf<VideoPlayer>(s.target)) player->Stop();
            s.applied = -1;
        }
    });
}

// The scale is written when a dilation starts or its value changes, not every frame, so a pause that
// sets the time scale meanwhile is not undone; and the scale from before is put back only while the
// time scale is still the one the dilation set.
void PlayableDirector::ApplyTimeScale() {
    if (wantedTimeScale_ < 0.0f) {
        RestoreTimeScale();
        return;
    }
    if (!dilating_) {
        savedTimeScale_ = Time::timeScale();
        dilating_ = true;
    } else if (wantedTimeScale_ == appliedTimeScale_) {
        return;
    }
    Time::timeScale(wantedTimeScale_);
    appliedTimeScale_ = Time::timeScale();
}

void PlayableDirector::RestoreTimeScale() {
    if (!dilating_) return;
    dilating_ = false;
    if (Time::timeScale() == appliedTimeScale_) Time::timeScale(savedTimeScale_);
}

void PlayableDirector::EvaluateTrack(const TimeDilationTrack& track, TrackState&, double t, bool) {
    const int i = track.RunningClip(t);
    if (i >= 0)
        wantedTimeScale_ =
            std::isfinite(track.clips[i].timeScale) ? std::max(0.0f, track.clips[i].timeScale) : 1.0f;
}

void PlayableDirector::EvaluateTrack(const TweenTrack& track, TrackState& s, double t, bool) {
    auto* transform = TargetOf<Transform>(s.target);
    if (!transform) return;
    EvaluateBlend(track, s.governing, s.applied, t, [&](const TweenClip& c, float b) {
        const bool world = c.space == TweenSpace::World;
        if (c.tweenPosition) {
            const Vector3 p = math::Lerp(c.fromPosition, c.toPosition, b);
            world ? transform->position(p) : transform->localPosition(p);
        }
        if (c.tweenRotation) {
            const Quaternion q = math::Slerp(c.fromRotation, c.toRotation, b);
            world ? transform->rotation(q) : transform->localRotation(q);
        }
        if (c.tweenScale) transform->localScale(math::Lerp(c.fromScale, c.toScale, b));
    });
}

void PlayableDirector::EvaluateTrack(const LightTrack& track, TrackState& s, double t, bool) {
    auto* light = TargetOf<Light>(s.target);
    if (!light) return;
    EvaluateBlend(track, s.governing, s.applied, t, [&](const LightClip& c, float b) {
        if (c.controlIntensity) light->intensity(math::Lerp(c.fromIntensity, c.toIntensity, b));
        if (c.controlColor) light->color(Lerp(c.fromColor, c.toColor, b));
    });
}

void PlayableDirector::EvaluateTrack(const FadeTrack& track, TrackState& s, double t, bool) {
    Object* target = Object::Resolve(s.target);
    if (!target) return;
    auto* group = dynamic_cast<CanvasGroup*>(target);
    auto* graphic = group ? nullptr : dynamic_cast<Graphic*>(target);
    EvaluateBlend(track, s.governing, s.applied, t, [&](const FadeClip& c, float b) {
        const float alpha = math::Lerp(c.from, c.to, b);
        if (group) {
            group->alpha(alpha);
        } else if (graphic) {
            Color tint = graphic->color();
            tint.a = alpha;
            graphic->color(tint);
        }
    });
}

void PlayableDirector::EvaluateTrack(const TextTrack& track, TrackState& s, double t, bool) {
    auto* text = TargetOf<Text>(s.target);
    if (!text) return;
    const int i = track.GoverningClip(t);
    if (i == s.applied) return;
    s.applied = i;
    if (i >= 0) text->SetText(track.clips[i].text);
}

void PlayableDirector::EvaluateTrack(const AgentDestinationTrack& track, TrackState& s, double t, bool) {
    auto* agent = TargetOf<NavMeshAgent>(s.target);
    if (!agent) return;
    const int i = track.GoverningClip(t);
    if (i == s.applied) return;
    s.applied = i;
    if (i < 0) return;
    const AgentDestinationClip& c = track.clips[i];
    if (c.destinationBinding.empty()) {
        agent->SetDestination(c.destination);
        return;
    }
    const DirectorBinding* b = FindBinding(c.destinationBinding);
    if (Transform* goal = b ? ResolveTransform(b->target.get()) : nullptr)
        agent->SetDestination(goal->position());
}

void PlayableDirector::EvaluateTrack(const VideoTrack& track, TrackState& s, double t, bool jump) {
    auto* player = TargetOf<VideoPlayer>(s.target);
    if (!player) return;
    const int i = track.RunningClip(t);
    if (i == s.applied) {
        if (i >= 0 && jump) player->time(t - track.clips[i].start);
        return;
    }
    if (s.applied >= 0 && s.applied < static_cast<int>(track.clips.size()) &&
        track.clips[s.applied].stopAtEnd)
        player->Stop();
    s.applied = i;
    if (i < 0) return;
    const VideoTrackClip& c = track.clips[i];
    if (c.clip.held() && player->clip() != c.clip) player->clip(c.clip);
    player->time(t - c.start);
    player->Play();
}

void PlayableDirector::EvaluateTrack(const SignalTrack& track, TrackState&, double t, bool jump) {
    const auto due = [&](const SignalClip& c) {
        return c.start > lastEvaluated_ && c.start <= t && (!jump || c.retroactive);
    };
    int count = 0;
    for (const SignalClip& c : track.clips) count += due(c);
    if (count == 0) return;
    // Several in one evaluation (a long frame, a jump) are raised in time order.
    const std::uint64_t generation = generation_;
    for (int i = track.NextInStartOrder(-1); i >= 0; i = track.NextInStartOrder(i)) {
        if (!due(track.clips[i])) continue;
        RaiseSignal(track.clips[i].signal);
        if (generation != generation_) return;
    }
}

void PlayableDirector::RaiseSignal(const std::string& signal) {
    const std::uint64_t generation = generation_;
    signalRaised.Raise(*this, std::string_view(signal));
    for (std::size_t i = 0; i < signalReceivers_.size() && generation == generation_; ++i)
        if (signalReceivers_[i].signal == signal) signalReceivers_[i].reaction.Invoke();
}

}  // namespace platform
