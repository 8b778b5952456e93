/*
 * Replaces an object's waiting retry with a new one, started on the engine under that owner.
 */
#include "VelmorAds/internal/RetryRoutine.h"

#include "platform/core/Engine.h"

namespace VelmorAds::detail {

platform::RoutineHandle RestartRetry(platform::Object& owner, platform::RoutineHandle pending,
                                     platform::Routine retry) {
    platform::Engine* engine = platform::Engine::Current();
    // The callers store this empty handle, so isRetryPending reads false, yet they still count the
    // attempt.
    if (!engine) return {};
    if (pending) engine->StopRoutine(pending);
    return engine->StartRoutine(owner, std::move(retry));
}

}  // namespace VelmorAds::detail
