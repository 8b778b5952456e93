#pragma once
// AsyncOperation: a scene load or unload that finishes over later frames. Poll it once per frame.
//
// A load reports progress 0 while its files are read in the background, 0.9 once its scene is built
// and waits for activation, and 1 when done. With allowSceneActivation false it stays at 0.9 and not
// done until activation is allowed again; done only comes after the scene's objects are active. A
// failed operation (bad build index, content errors, nothing to unload) is done at once with failed()
// set, so code that waits for it never hangs.
#include <string>

#include "platform/content/ContentError.h"
#include "platform/core/CallbackList.h"

namespace platform {

class Scene;

class AsyncOperation {
public:
    enum class Kind { Load, Unload };

    explicit AsyncOperation(Kind kind, int buildIndex) : kind_(kind), buildIndex_(buildIndex) {}
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    Kind kind() const { return kind_; }
    int buildIndex() const { return buildIndex_; }
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation() const { return allowActivation_; }
    void allowSceneActivation(bool value) { allowActivation_ = value; }

    bool failed() const { return failed_; }
    // Why it failed: a one-line summary, and every content error for a load.
    const std::string& error() const { return error_; }
    const ContentErrors& errors() const { return errors_; }

    // The scene this operation loaded, while it stays loaded (null otherwise).
    Scene* scene() const;

    // Raised once, when the operation is done.
    CallbackList<AsyncOperation&>& completed() { return completed_; }

private:
    friend class SceneManager;
    void Progress(float value) { progress_ = value; }
    void Finish(int sceneHandle);
    void Fail(std::string error, ContentErrors errors = {});

    Kind kind_;
    int buildIndex_;
    float progress_ = 0.0f;
    bool done_ = false;
    bool failed_ = false;
    bool allowActivation_ = true;
    int sceneHandle_ = 0;
    std::string error_;
    ContentErrors errors_;
    CallbackList<AsyncOperation&> completed_;
};

}  // namespace platform
