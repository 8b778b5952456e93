/*
 * Looks up the backend on every call, so a replaced backend or engine is picked up at once.
 */
#include "platform/video/VideoBackend.h"

namespace platform {

VideoBackend& VideoSystem::CurrentBackend() {
    if (Engine* engine = Engine::Current())
        if (VideoSystem* system = engine->GetSystem<VideoSystem>()) return system->backend();
    static NullVideoBackend fallback;
    return fallback;
}

}  // namespace platform
