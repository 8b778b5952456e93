/*
 * Steps the follower towards the target each frame and raises an event when it is close. Update()
 * moves first, measures what is left and invokes the event last, so listeners already see the
 * follower at its new place. ResetPosition() returns to the position recorded by Awake() but does
 * not stop the following, which resumes on the next Update().
 */
#include "Game/UI/UIFollowAnimation.h"

#include <cmath>

#include "platform/core/Archive.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace Game::UI {

namespace {

// z is left out because Update() uses x and y alone and writes z as 0.
bool Finite(const platform::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

void UIFollowAnimation::Awake() {
    if (platform::RectTransform* f = follower.get()) {
        const platform::Vector3 p = f->transform().position();
        originalPosition = {p.x, p.y};
    }
}

void UIFollowAnimation::Update() {
    platform::RectTransform* f = follower.get();
    platform::RectTransform* t = target.get();
    if (!f || !t) return;
    const platform::Vector3 p = f->transform().position();
    const platform::Vector3 q = t->transform().position();
    if (!Finite(p) || !Finite(q)) return;
    float step = maxSpeed * platform::Time::unscaledDeltaTime();
    // A negative or NaN step becomes 0, so the follower is not driven away from the target.
    if (!(step > 0.0f)) step = 0.0f;
    const float dx = q.x - p.x, dy = q.y - p.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    platform::Vector3 next{q.x, q.y, 0.0f};
    // Beyond one step the offset is scaled down to the step: (3, 4) is 5 long, so a step of 2
    // moves by (1.2, 1.6). Within one step the follower lands exactly on the target.
    if (distance > step && distance > 0.0f)
        next = {p.x + dx / distance * step, p.y + dy / distance * step, 0.0f};
    f->transform().position(next);
    const float rx = q.x - next.x, ry = q.y - next.y;
    if (std::sqrt(rx * rx + ry * ry) < 0.1f) onTargetReached.Invoke();
}

void UIFollowAnimation::ResetPosition() {
    if (platform::RectTransform* f = follower.get())
        f->transform().position({originalPosition.x, originalPosition.y, 0.0f});
}

void UIFollowAnimation::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("maxSpeed", maxSpeed);
    archive.Field("follower", follower);
    archive.Field("target", target);
    archive.Field("onTargetReached", onTargetReached);
}

}  // namespace Game::UI
