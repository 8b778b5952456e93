#pragma once
// The virtual-camera module in one include.
#include "platform/vcam/CameraRecomposer.h"
#include "platform/vcam/CameraState.h"
#include "platform/vcam/DollyPath.h"
#include "platform/vcam/RegisterVcamTypes.h"
#include "platform/vcam/VcamInput.h"
#include "platform/vcam/VcamSystem.h"
#include "platform/vcam/VirtualCamera.h"
