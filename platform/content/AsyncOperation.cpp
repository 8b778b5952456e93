/*
 * Ends an asynchronous scene operation at most once, as success or failure, and looks its scene up
 * again by handle on each request, so a scene unloaded since then gives null instead of a dangling
 * pointer.
 */
#include "platform/content/AsyncOperation.h"

#include "platform/core/Engine.h"

namespace platform {

Scene* AsyncOperation::scene() const {
    Engine* e = Engine::Current();
    if (!e || sceneHandle_ == 0) return nullptr;
    for (std::size_t i = 0; i < e->sceneCount(); ++i)
        if (e->sceneAt(i).handle() == sceneHandle_ && e->sceneAt(i).isLoaded()) return &e->sceneAt(i);
    return nullptr;
}

void AsyncOperation::Finish(int sceneHandle) {
    if (done_) return;
    sceneHandle_ = sceneHandle;
    progress_ = 1.0f;
    done_ = true;
    // Raised last, so callbacks see the final state.
    completed_.Raise(*this);
}

void AsyncOperation::Fail(std::string error, ContentErrors errors) {
    if (done_) return;
    failed_ = true;
    error_ = std::move(error);
    errors_ = std::move(errors);
    progress_ = 1.0f;
    done_ = true;
    completed_.Raise(*this);
}

}  // namespace platform
