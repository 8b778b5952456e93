#pragma once
// PlayableDirector: plays a CutsceneAsset on the scene objects it binds.
//
// Playback
// - Play(): from stopped, binds the tracks, starts at `time` (0 unless it was set while stopped),
//   raises `played` and applies the tracks there at once; from paused it resumes; while playing, or
//   without a cutscene, it does nothing. Time advances from the next frame on, in the director's
//   Update, by the scaled frame time (GameTime: a time scale of 0 holds the cutscene), the real one
//   (UnscaledGameTime), or not at all (Manual: only setting `time` moves it).
// - Pause(): holds the time and every track's state (a running time dilation keeps its scale);
//   Resume() carries on. Both do nothing in any other state.
// - Stop(): ends playback: restores the time scale a time dilation changed, stops the videos whose
//   clip is running and wants stopping at its end, rewinds `time` to 0, and raises `stopped` (code) and
//   then `onStopped` (authored), once per playback. Other track results (positions, texts, alphas)
//   stay as they are. Disabling the director stops it the same way; enabling it with playOnAwake plays.
// - The end (wrapMode, None by default: a cutscene ends and says so): Hold keeps playing on the last
//   frame (no stop); Loop wraps to the start (the end state is applied first, then the tracks that act
//   at clip starts act again); None applies the end state and stops as Stop() does.
// - time(t): clamped to [0, duration]. While playing or paused it jumps there and applies every track
//   at once - a jump to the end applies every end state (final positions, alphas, texts, the last
//   destinations; videos and time dilations are outside their clips and stopped / restored). Blending
//   clips that a jump (or a long frame) passes over get their end states on the way. Signals passed by
//   a jump are raised only when marked retroactive. While stopped it only sets where Play starts.
//
// Tracks act as described in CutsceneClips.h; they are evaluated in the order of
// CutsceneAsset::ForEachTrackList, once per frame while playing, after the director's Update advanced
// the time. With several time dilations running at once the last evaluated wins. A time dilation
// writes the time scale when it starts (or its value changes) and puts the scale from before back
// when it ends or the director stops - unless other code (a pause) changed the time scale meanwhile,
// which is then left as it is.
//
// Bindings: `bindings` maps names to scene objects or components (authored, or SetGenericBinding in
// code); see TrackBinding.h for what each kind of track accepts.
//
// Bad content
// - Refused at load, as a content error of the scene (or template) that holds the director, naming the
//   cutscene file and the JSON path of the offending field: a track whose binding name the director
//   does not bind, a binding to nothing, a binding to the wrong kind of object, an agent clip's
//   destinationBinding that names no binding, and a binding name given twice. Negative clip starts and
//   durations, out-of-range fades and time scales are refused when the cutscene asset itself loads.
// - At play (a cutscene or bindings given in code, or a bound object destroyed since): such a track is
//   skipped, with one warning per problem the first time the director plays after its cutscene or
//   bindings changed. A bound object destroyed during playback is skipped silently.
//
// Signals: a signal clip raises `signalRaised` (code) and then every signalReceiver of that name.
// Listeners of signals and of `stopped` may call any director operation, including Play and Stop.
//
// Nothing is allocated per frame once playing: bindings are resolved at Play, clips are found by
// scanning their (short) lists.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Archive.h"
#include "platform/core/Behaviour.h"
#include "platform/core/CallbackList.h"
#include "platform/core/Ref.h"
#include "platform/reflect/BindableEvent.h"
#include "platform/sequencer/CutsceneAsset.h"

namespace platform {

enum class DirectorWrapMode : std::int32_t { Hold = 0, Loop = 1, None = 2 };
enum class DirectorUpdateMode : std::int32_t { GameTime = 0, UnscaledGameTime = 1, Manual = 2 };
enum class PlayState : std::int32_t { Stopped = 0, Playing = 1, Paused = 2 };
std::span<const EnumEntry> EnumEntries(DirectorWrapMode*);
std::span<const EnumEntry> EnumEntries(DirectorUpdateMode*);

struct DirectorBinding {
    std::string name;
    Ref<Object> target;
    void Serialize(Archive& ar);
};

struct SignalReceiver {
    SignalReceiver() = default;
    SignalReceiver(SignalReceiver&&) noexcept = default;
    SignalReceiver& operator=(SignalReceiver&&) noexcept = default;

    std::string signal;
    BindableEvent<> reaction;
    void Serialize(Archive& ar);
};

class PlayableDirector : public Behaviour {
public:
    // ---- authored ----
    CutsceneAsset* playableAsset() const { return asset_.get(); }
    // Stops a running playback first.
    void playableAsset(CutsceneAsset* asset);
    bool playOnAwake() const { return playOnAwake_; }
    void playOnAwake(bool value) { playOnAwake_ = value; }
    DirectorWrapMode wrapMode() const { return wrapMode_; }
    void wrapMode(DirectorWrapMode mode) { wrapMode_ = mode; }
    DirectorUpdateMode timeUpdateMode() const { return timeUpdateMode_; }
    void timeUpdateMode(DirectorUpdateMode mode) { timeUpdateMode_ = mode; }

    const std::vector<DirectorBinding>& bindings() const { return bindings_; }
    // Binds `name` to a scene object or component (null removes the binding). While playing the tracks
    // are bound again at once.
    void SetGenericBinding(std::string_view name, Object* target);
    // The object bound under `name`, or null.
    Object* GetGenericBinding(std::string_view name) const;
    std::vector<SignalReceiver>& signalReceivers() { return signalReceivers_; }

    // ---- playback ----
    void Play();
    void Pause();
    void Resume();
    void Stop();
    double time() const { return time_; }
    void time(double seconds);
    // Bindable form of time(seconds).
    void SetTime(float seconds) { time(seconds); }
    // The cutscene's duration; 0 without one.
    double duration() const;
    PlayState state() const { return state_; }
    bool isPlaying() const { return state_ == PlayState::Playing; }
    // Applies every track at the current time again (while playing or paused; nothing while stopped).
    void Evaluate();

    // Every binding problem of the current cutscene, one line each ("file: /json/path: what is wrong").
    void CheckBindings(std::vector<std::string>& problems) const;

    CallbackList<PlayableDirector&> played;
    CallbackList<PlayableDirector&> paused;
    CallbackList<PlayableDirector&> stopped;
    CallbackList<PlayableDirector&, std::string_view> signalRaised;
    BindableEvent<>& onStopped() { return onStopped_; }

    void Serialize(Archive& archive) override;
    void OnAfterLoad() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct TrackState {
        TrackKind kind = TrackKind::Light;
        ObjectHandle target;
        // Blending tracks: the clip governing at the last evaluation, and the one whose end state is in
        // place. Tracks that act at clip starts: the clip they last acted on. -1 for none.
        int governing = -1;
        int applied = -1;
    };

    void BindTracks();
    void ResolveTargets(bool warn);
    std::size_t TrackCount() const;
    void StartPass();
    void EndPass();
    void Advance(double seconds);
    // Applies every track at `t`; `jump` for a set time rather than playback passing it.
    void EvaluateAt(double t, bool jump);
    void EvaluateTrack(const TimeDilationTrack& track, TrackState& s, double t, bool jump);
    void EvaluateTrack(const TweenTrack& track, TrackState& s, double t, bool jump);
    void EvaluateTrack(const LightTrack& track, TrackState& s, double t, bool jump);
    void EvaluateTrack(const FadeTrack& track, TrackState& s, double t, bool jump);
    void EvaluateTrack(const TextTrack& track, TrackState& s, double t, bool jump);
    void EvaluateTrack(const AgentDestinationTrack& track, TrackState& s, double t, bool jump);
    void EvaluateTrack(const VideoTrack& track, TrackState& s, double t, bool jump);
    void EvaluateTrack(const SignalTrack& track, TrackState& s, double t, bool jump);
    void RaiseSignal(const std::string& signal);
    void ApplyTimeScale();
    void RestoreTimeScale();
    void StopVideos();
    const DirectorBinding* FindBinding(std::string_view name) const;
    // Calls f(track, state) for every track of the cutscene with its run-time state, in evaluation order.
    template <class F>
    void ForEachTrackState(CutsceneAsset& asset, F&& f);

    Ref<CutsceneAsset> asset_;
    std::vector<DirectorBinding> bindings_;
    bool playOnAwake_ = true;
    DirectorWrapMode wrapMode_ = DirectorWrapMode::None;
    DirectorUpdateMode timeUpdateMode_ = DirectorUpdateMode::GameTime;
    std::vector<SignalReceiver> signalReceivers_;
    BindableEvent<> onStopped_;

    // run-time
    PlayState state_ = PlayState::Stopped;
    double time_ = 0.0;
    double lastEvaluated_ = -1.0;  // time of the last evaluation of this pass; -1 before the first
    std::int64_t playFrame_ = -1;
    std::vector<TrackState> tracks_;
    std::uint64_t generation_ = 0;  // bumped by every Play, Stop and rebinding: a callback changed things
    float wantedTimeScale_ = -1.0f;
    float savedTimeScale_ = 1.0f;
    float appliedTimeScale_ = 1.0f;
    bool dilating_ = false;
    bool warned_ = false;
};

template <class F>
void PlayableDirector::ForEachTrackState(CutsceneAsset& asset, F&& f) {
    std::size_t k = 0;
    asset.ForEachTrackList([&](auto& tracks) {
        for (auto& track : tracks) {
            if (k >= tracks_.size()) return;
            f(track, tracks_[k++]);
        }
    });
}

}  // namespace platform
