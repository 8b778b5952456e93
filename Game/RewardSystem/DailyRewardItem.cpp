/*
 * Turns a click on a tile into one claim: Claim looks up the calendar and hands it to ClaimFor,
 * which marks the tile, advances the calendar and then runs the listeners.
 */
#include "Game/RewardSystem/DailyRewardItem.h"

#include "Game/RewardSystem/DailyRewardSystem.h"
#include "platform/core/Archive.h"
#include "platform/core/Engine.h"

namespace Game::RewardSystem {

void DailyRewardItem::Awake() {
    if (platform::Button* b = button()) {
        // The listener captures a Ref and tests it at each click rather than holding a raw
        // pointer, since the button could outlive the tile.
        b->onClick().AddListener([self = platform::Ref<DailyRewardItem>(this)] {
            if (DailyRewardItem* item = self.get()) item->Claim();
        });
    }
}

platform::Button* DailyRewardItem::button() const {
    return GetComponentInChildren<platform::Button>(true);
}

void DailyRewardItem::Claim() {
    if (!isClaimable || hasClaimed) return;
    platform::Engine* engine = platform::Engine::Current();
    ClaimFor(engine ? engine->FindObjectOfType<DailyRewardSystem>() : nullptr);
}

void DailyRewardItem::ClaimFor(DailyRewardSystem* calendar) {
    if (!isClaimable || hasClaimed) return;
    // Set before the calendar is called, because OnRewardClaimed redraws and saves the tiles from
    // this flag.
    hasClaimed = true;
    if (!calendar) return;
    calendar->OnRewardClaimed();
    onClaimed.Invoke();
}

void DailyRewardItem::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("amount", amount);
    archive.Field("title", title);
    archive.Field("background", background);
    archive.Field("lockHolder", lockHolder);
    archive.Field("claimedHolder", claimedHolder);
    archive.Field("onClaimed", onClaimed);
}

}  // namespace Game::RewardSystem
