/*
 * Polls the locker every late update and turns changes in its answer into single Author and
 * Disauthor calls.
 */
#include "Game/Custom/TargetLockedIndicator.h"

#include "Game/Custom/MissileTargetLocker.h"
#include "platform/core/Archive.h"

namespace Game::Custom {

void TargetLockedIndicator::LateUpdate() {
    const MissileTargetLocker* locker = targetSearcher.get();
    const bool hasTarget = locker && locker->isAnyTargetInRange();
    if (hasTarget && !isLocked)
        Author();
    else if (!hasTarget && isLocked)
        Disauthor();
}

void TargetLockedIndicator::Author() {
    UI::AuthorIndicatorUI::Author();
    // Setting the flag here rather than in LateUpdate makes an Author call from elsewhere count
    // too, so the next late update does not author again.
    isLocked = true;
}

void TargetLockedIndicator::Disauthor() {
    UI::AuthorIndicatorUI::Disauthor();
    isLocked = false;
}

void TargetLockedIndicator::Serialize(platform::Archive& archive) {
    UI::AuthorIndicatorUI::Serialize(archive);
    archive.Field("targetSearcher", targetSearcher);
}

}  // namespace Game::Custom
