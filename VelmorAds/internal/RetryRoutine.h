#pragma once
// Starts an ad object's retry routine on the current engine, ending the one still pending so that at
// most one retry per object waits at a time. Without an engine nothing is started.
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace VelmorAds::detail {

platform::RoutineHandle RestartRetry(platform::Object& owner, platform::RoutineHandle pending,
                                     platform::Routine retry);

}  // namespace VelmorAds::detail
