#pragma once
// The video module: clips, the player model and its backends.
#include "platform/video/RegisterVideoTypes.h"
#include "platform/video/VideoBackend.h"
#include "platform/video/VideoClip.h"
#include "platform/video/VideoPlayer.h"
