#pragma once
// What each track kind drives, and how a director binding becomes that object. A binding names a
// scene object or a component. For a scene object the track takes the object's first component of
// the kind it drives (its Transform for tweens; for fades a CanvasGroup before a Graphic); a component
// must itself be of that kind. Anything else is the wrong kind of object for the track.
//
//   light              Light
//   agent destination  NavMeshAgent
//   fade               CanvasGroup, or a Graphic (Image, Text): its tint alpha
//   text               Text
//   tween              Transform
//   video              VideoPlayer
#include <string_view>

#include "platform/sequencer/CutsceneTrack.h"

namespace platform {

class Object;
class Transform;

// The object a track of `kind` drives for the bound object, or null when it is not of that kind.
Object* ResolveTrackTarget(TrackKind kind, Object* bound);
// "a Light", "a CanvasGroup or a Graphic (Image, Text)", ...: for messages.
std::string_view ExpectedTarget(TrackKind kind);
// The Transform of a bound scene object or component (for destinations), or null.
Transform* ResolveTransform(Object* bound);

}  // namespace platform
