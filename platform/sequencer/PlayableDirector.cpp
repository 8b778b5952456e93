/*
 * Plays a cutscene on bound scene objects: it holds the name-to-object bindings, keeps the clock,
 * and decides when tracks are evaluated and what happens at the end. Play resolves the bindings
 * into one state per track, then Update feeds frame time to Advance, which moves the time and
 * calls EvaluateAt. States are paired with the cutscene's tracks by position, so both must keep
 * the same order and count. Callbacks may re-enter the director, so Play and Advance compare
 * generation_ before they go on.
 */
#include "platform/sequencer/PlayableDirector.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/content/AssetDatabase.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/sequencer/TrackBinding.h"

namespace platform {

namespace {
// Components carry no name of their own: messages name their object.
const std::string& DisplayName(const Object& o) {
    if (auto* c = dynamic_cast<const Component*>(&o)) return c->gameObject().name();
    return o.name();
}
}  // namespace

std::span<const EnumEntry> EnumEntries(DirectorWrapMode*) {
    static constexpr EnumEntry entries[] = {{"Hold", 0}, {"Loop", 1}, {"None", 2}};
    return entries;
}

std::span<const EnumEntry> EnumEntries(DirectorUpdateMode*) {
    static constexpr EnumEntry entries[] = {{"GameTime", 0}, {"UnscaledGameTime", 1}, {"Manual", 2}};
    return entries;
}

void DirectorBinding::Serialize(Archive& ar) {
    ar.Field("name", name);
    ar.Field("target", target);
}

void SignalReceiver::Serialize(Archive& ar) {
    ar.Field("signal", signal);
    ar.Field("reaction", reaction);
}

// ---- authored setup ----

void PlayableDirector::playableAsset(CutsceneAsset* asset) {
    if (asset == asset_.get()) return;
    // Stop runs while the old cutscene and its track states are still in place, since ending a
    // pass walks both to stop running videos.
    Stop();
    asset_ = asset;
    tracks_.clear();
    warned_ = false;
}

void PlayableDirector::SetGenericBinding(std::string_view name, Object* target) {
    auto it = std::find_if(bindings_.begin(), bindings_.end(),
                           [&](const DirectorBinding& b) { return b.name == name; });
    if (!target) {
        if (it != bindings_.end()) bindings_.erase(it);
    } else if (it != bindings_.end()) {
        it->target = target;
    } else {
        bindings_.push_back({std::string(name), Ref<Object>(target)});
    }
    warned_ = false;
    // Refreshes targets without resetting progress, so a text already set is not set again on the
    // new object. If the track lists changed size, the next evaluation binds all tracks afresh
    // instead.
    if (state_ != PlayState::Stopped && tracks_.size() == TrackCount()) ResolveTargets(false);
}

Object* PlayableDirector::GetGenericBinding(std::string_view name) const {
    const DirectorBinding* b = FindBinding(name);
    return b ? b->target.get() : nullptr;
}

const DirectorBinding* PlayableDirector::FindBinding(std::string_view name) const {
    for (const DirectorBinding& b : bindings_)
        if (b.name == name) return &b;
    return nullptr;
}

// ---- playback ----

double PlayableDirector::duration() const {
    const CutsceneAsset* asset = asset_.get();
    return asset ? asset->duration() : 0.0;
}

void PlayableDirector::Play() {
    if (state_ == PlayState::Playing) return;
    if (state_ == PlayState::Paused) {
        Resume();
        return;
    }
    if (!asset_.get()) return;  // nothing to play (a cutscene may be given later)
    BindTracks();
    ++generation_;
    const std::uint64_t generation = generation_;
    state_ = PlayState::Playing;
    playFrame_ = Time::frameCount();
    // The time may have been set under a longer cutscene: 8 with a duration of 5 now starts at 5.
    time_ = std::clamp(time_, 0.0, duration());
    StartPass();
    played.Raise(*this);
    if (generation != generation_ || state_ != PlayState::Playing) return;
    // A start at 0 counts as playback, so signals at 0 are raised; a start at 3 counts as a jump,
    // so signals up to 3 need to be retroactive.
    EvaluateAt(time_, time_ > 0.0);
}

void PlayableDirector::Pause() {
    if (state_ != PlayState::Playing) return;
    state_ = PlayState::Paused;
    paused.Raise(*this);
}

void PlayableDirector::Resume() {
    if (state_ == PlayState::Paused) state_ = PlayState::Playing;
}

void PlayableDirector::Stop() {
    if (state_ == PlayState::Stopped) return;
    EndPass();
    state_ = PlayState::Stopped;
    time_ = 0.0;
    lastEvaluated_ = -1.0;
    ++generation_;
    // State, time and generation are settled before the callbacks, so a listener may call Play and
    // begin a fresh playback; onStopped_ is still invoked after that.
    stopped.Raise(*this);
    onStopped_.Invoke();
}

void PlayableDirector::time(double seconds) {
    if (!(seconds > 0.0)) seconds = 0.0;  // NaN reads as 0
    time_ = std::min(seconds, duration());
    ++generation_;  // an evaluation in progress (a signal's listener jumped) gives way to this one
    if (state_ != PlayState::Stopped) EvaluateAt(time_, true);
}

void PlayableDirector::Evaluate() {
    if (state_ != PlayState::Stopped) EvaluateAt(time_, true);
}

void PlayableDirector::Update() {
    if (state_ != PlayState::Playing || Time::frameCount() == playFrame_) return;
    switch (timeUpdateMode_) {
        case DirectorUpdateMode::GameTime:
            Advance(Time::deltaTime());
            break;
        case DirectorUpdateMode::UnscaledGameTime:
            Advance(Time::unscaledDeltaTime());
            break;
        case DirectorUpdateMode::Manual:
            break;
    }
}

void PlayableDirector::Advance(double seconds) {
    const double end = duration();
    const double next = time_ + seconds;
    if (next < end) {
        time_ = next;
        EvaluateAt(time_, false);
        return;
    }
    // The end of the cutscene: its end state first, whatever the wrap mode.
    const std::uint64_t generation = generation_;
    time_ = end;
    EvaluateAt(end, false);
    // A signal raised on the last stretch may have stopped, restarted, moved or paused the
    // director, and wrapping now would override that. A paused director meets the end again once
    // it advances after Resume.
    if (generation != generation_ || state_ != PlayState::Playing) return;
    switch (wrapMode_) {
        case DirectorWrapMode::Hold:
            // Still playing: later steps evaluate the end again, but ended blends are not
            // reapplied and passed signals are not raised twice.
            return;
        case DirectorWrapMode::None:
            Stop();
            return;
        case DirectorWrapMode::Loop:
            if (!(end > 0.0)) return;  // nothing to loop over: holds
            // Clears what each track last did and sets lastEvaluated_ back to -1, so clips and
            // signals from 0 on act again in the new pass.
            StartPass();
            // The overshoot carries over: with an end of 10, a step of 0.5 from 9.75 gives 10.25
            // and continues at 0.25. A step longer than the cutscene drops the whole passes in
            // between.
            time_ = std::fmod(next, end);
            EvaluateAt(time_, false);
            return;
    }
}

// ---- binding ----

std::size_t PlayableDirector::TrackCount() const {
    std::size_t n = 0;
    if (const CutsceneAsset* asset = asset_.get())
        asset->ForEachTrackList([&](const auto& tracks) { n += tracks.size(); });
    return n;
}

void PlayableDirector::BindTracks() {
    tracks_.clear();
    CutsceneAsset* asset = asset_.get();
    if (!asset) return;
    asset->ForEachTrackList([&](const auto& tracks) {
        using Clip = typename std::decay_t<decltype(tracks)>::value_type::ClipType;
        // Muted and unbound tracks get a state too; leaving one out would shift the states of the
        // tracks after it.
        for (std::size_t i = 0; i < tracks.size(); ++i)
            tracks_.push_back({TrackTraits<Clip>::kind, {}, -1, -1});
    });
    ResolveTargets(!warned_);
    warned_ = true;
}

void PlayableDirector::ResolveTargets(bool warn) {
    CutsceneAsset* asset = asset_.get();
    if (!asset) return;
    ForEachTrackState(*asset, [&](const auto& track, TrackState& s) {
        using Clip = typename std::decay_t<decltype(track)>::ClipType;
        // Cleared first, so a binding that was removed or no longer fits leaves the track without
        // a target. A handle is kept instead of a pointer because the object may be destroyed
        // during playback; evaluation resolves it again.
        s.target = {};
        if constexpr (TrackTraits<Clip>::bound) {
            const DirectorBinding* b = FindBinding(track.binding);
            if (Object* o = b ? ResolveTrackTarget(TrackTraits<Clip>::kind, b->target.get()) : nullptr)
                s.target = o->handle();
        }
    });
    if (!warn) return;
    std::vector<std::string> problems;
    CheckBindings(problems);
    for (const std::string& p : problems)
        Log::Warning(
            fmt::format("PlayableDirector on '{}': {}; the track is skipped", gameObject().name(), p), this);
}

void PlayableDirector::CheckBindings(std::vector<std::string>& problems) const {
    const CutsceneAsset* asset = asset_.get();
    if (!asset) return;
    // FindBinding takes the first entry of a name, so a later twin would go unused. A name entered
    // three times is reported twice, once for each entry that has a later twin.
    for (std::size_t i = 0; i < bindings_.size(); ++i)
        for (std::size_t j = i + 1; j < bindings_.size(); ++j)
            if (bindings_[i].name == bindings_[j].name) {
                problems.push_back(fmt::format("the director binds '{}' twice", bindings_[i].name));
                break;
            }
    std::string file;
    if (AssetDatabase* db = AssetDatabase::Current()) file = db->PathOf(*asset);
    if (file.empty()) file = fmt::format("cutscene '{}'", asset->name());

    // Reports at most one problem per reference, testing from missing name to wrong kind, so
    // accepts is called only with a non-null object.
    auto checkTarget = [&](std::string_view binding, const std::string& where, auto&& accepts,
                           std::string_view expected) {
        const DirectorBinding* b = FindBinding(binding);
        if (binding.empty()) {
            problems.push_back(fmt::format("{}: {}: no binding name is given", file, where));
        } else if (!b) {
            problems.push_back(
                fmt::format("{}: {}: the director binds nothing under '{}'", file, where, binding));
        } else if (Object* o = b->target.get(); !o) {
            problems.push_back(fmt::format("{}: {}: '{}' is bound to nothing", file, where, binding));
        } else if (!accepts(o)) {
            problems.push_back(fmt::format("{}: {}: '{}' is bound to {} '{}', which is not {}", file, where,
                                           binding, o->TypeName(), DisplayName(*o), expected));
        }
    };
    asset->ForEachTrackList([&](const auto& tracks) {
        using Clip = typename std::decay_t<decltype(tracks)>::value_type::ClipType;
        using Traits = TrackTraits<Clip>;
        if constexpr (Traits::bound) {
            for (std::size_t i = 0; i < tracks.size(); ++i) {
                const auto& track = tracks[i];
                // A muted track is not evaluated, so a broken binding on it does not refuse the
                // load.
                if (track.muted) continue;
                checkTarget(
                    track.binding, fmt::format("/fields/{}/{}/binding", Traits::field, i),
                    [](Object* o) { return ResolveTrackTarget(Traits::kind, o) != nullptr; },
                    ExpectedTarget(Traits::kind));
                if constexpr (Traits::kind == TrackKind::AgentDestination) {
                    for (std::size_t j = 0; j < track.clips.size(); ++j) {
                        const std::string& name = track.clips[j].destinationBinding;
                        if (name.empty()) continue;
                        checkTarget(
                            name,
                            fmt::format("/fields/{}/{}/clips/{}/destinationBinding", Traits::field, i, j),
                            [](Object* o) { return ResolveTransform(o) != nullptr; }, "a scene object");
                    }
                }
            }
        }
    });
}

// ---- lifecycle ----

void PlayableDirector::Serialize(Archive& ar) {
    Behaviour::Serialize(ar);
    ar.Field("playableAsset", asset_);
    ar.Field("bindings", bindings_);
    ar.Field("playOnAwake", playOnAwake_);
    ar.Field("wrapMode", wrapMode_);
    ar.Field("timeUpdateMode", timeUpdateMode_);
    ar.Field("signalReceivers", signalReceivers_);
    ar.Field("onStopped", onStopped_);
}

void PlayableDirector::OnAfterLoad() {
    warned_ = false;
    tracks_.clear();
    std::vector<std::string> problems;
    CheckBindings(problems);
    if (problems.empty()) return;
    // One exception carries every problem, so a single failed load shows them all.
    std::string message = problems.front();
    for (std::size_t i = 1; i < problems.size(); ++i) message += "; " + problems[i];
    throw std::runtime_error(message);
}

void PlayableDirector::OnEnable() {
    if (playOnAwake_) Play();
}

void PlayableDirector::OnDisable() {
    // Stop also rewinds, so enabling again with playOnAwake_ starts from 0 unless a time is set in
    // between.
    Stop();
}

}  // namespace platform
