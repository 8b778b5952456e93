/*
 * Gives track kinds their content names, works out a cutscene's length and passes its track lists
 * to the archive.
 */
#include "platform/sequencer/CutsceneAsset.h"

#include "platform/core/Archive.h"

namespace platform {

std::span<const EnumEntry> EnumEntries(TrackKind*) {
    // The numbers must follow TrackKind's declaration order, since TrackKindName matches on them.
    static constexpr EnumEntry entries[] = {{"Light", 0},        {"AgentDestination", 1},
                                            {"Fade", 2},         {"Text", 3},
                                            {"TimeDilation", 4}, {"Tween", 5},
                                            {"Video", 6},        {"Signal", 7}};
    return entries;
}

std::string_view TrackKindName(TrackKind kind) {
    // The null pointer only selects the overload; it is not dereferenced.
    for (const EnumEntry& e : EnumEntries(static_cast<TrackKind*>(nullptr)))
        if (e.value == static_cast<int>(kind)) return e.name;
    return "?";
}

double CutsceneAsset::duration() const {
    if (duration_ > 0.0f) return duration_;
    double end = 0.0;
    // Muted tracks count too: clips ending at 2.5 and 4 give 4, and no clips give 0.
    ForEachTrackList([&](const auto& tracks) {
        for (const auto& track : tracks) end = track.End() > end ? track.End() : end;
    });
    return end;
}

void CutsceneAsset::Serialize(Archive& ar) {
    DataAsset::Serialize(ar);
    // Archives the authored value, not the computed one, so 0 keeps following the clips.
    ar.Field("duration", duration_, FieldRange::AtLeast(0));
    ar.Field("lightTracks", lightTracks_);
    ar.Field("agentTracks", agentTracks_);
    ar.Field("fadeTracks", fadeTracks_);
    ar.Field("textTracks", textTracks_);
    ar.Field("timeDilationTracks", timeDilationTracks_);
    ar.Field("tweenTracks", tweenTracks_);
    ar.Field("videoTracks", videoTracks_);
    ar.Field("signalTracks", signalTracks_);
}

}  // namespace platform
