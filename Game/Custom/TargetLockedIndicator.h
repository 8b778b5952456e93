#pragma once
// TargetLockedIndicator: shows a lock marker while a locker has a target. After all per-frame updates
// it authors a marker (pointed at this component's own transform) when the locker first reports a target
// and takes it away at the first late update after the locker reports none; in between nothing changes,
// so the marker does not flicker while the lock holds. Place it on the locker's aim transform (or a
// child of it) so the marker sits on the locked target. Enabling authors at once when authorOnEnable
// (the next late update removes it if there is no target); disabling removes it. Without a locker it
// counts as no target.
#include "Game/UI/AuthorIndicatorUI.h"
#include "platform/core/Ref.h"

namespace Game::Custom {

class MissileTargetLocker;

class TargetLockedIndicator : public UI::AuthorIndicatorUI {
public:
    void LateUpdate() override;

    void Author() override;
    void Disauthor() override;

    void Serialize(platform::Archive& archive) override;

    platform::Ref<MissileTargetLocker> targetSearcher;
    bool isLocked = false;
};

}  // namespace Game::Custom
