#pragma once
// platform/sequencer: cutscenes.
//
//   CutsceneAsset     a data asset: duration and tracks, one list per kind (CutsceneTrack.h), whose
//                     clips are in CutsceneClips.h
//   PlayableDirector  the component that plays a cutscene on the objects it binds by name: play,
//                     pause, resume, stop, time, duration, state, wrap and update modes, stopped event
//   TrackBinding      which object each kind of track drives
//
// Register the types with RegisterSequencerTypes. There is no system to install: each director
// advances in its own Update.
#include "platform/sequencer/CutsceneAsset.h"
#include "platform/sequencer/CutsceneClips.h"
#include "platform/sequencer/CutsceneTrack.h"
#include "platform/sequencer/Ease.h"
#include "platform/sequencer/PlayableDirector.h"
#include "platform/sequencer/RegisterSequencerTypes.h"
#include "platform/sequencer/TrackBinding.h"
