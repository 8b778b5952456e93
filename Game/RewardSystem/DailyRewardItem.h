#pragma once
// DailyRewardItem: one tile of the daily reward calendar.
//
// Claim() does nothing unless the tile is claimable and not yet claimed. Claiming marks the tile,
// advances the first calendar of the loaded scenes, restarts its clock and refreshes it, then fires
// onClaimed, whose listeners grant the reward. With no calendar loaded the tile is only marked
// (an authoring error: nothing is granted).
//
// The tile's button is the first Button on the tile or below it (inactive ones included); when the
// tile is created the button gets a click listener that calls Claim, so a tile works without an
// authored binding (an authored one as well is harmless: the second call finds the tile claimed).
// isClaimable and hasClaimed are run-time state; the calendar saves hasClaimed.
#include <cstdint>

#include "Game/BindableEvents.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Game::RewardSystem {

class DailyRewardSystem;

class DailyRewardItem : public platform::Behaviour {
public:
    void Awake() override;

    void Claim();

    platform::Button* button() const;

    void Serialize(platform::Archive& archive) override;

    std::int32_t amount = 1;
    platform::Ref<platform::Text> title;
    platform::Ref<platform::Image> background;
    platform::Ref<platform::GameObject> lockHolder;
    platform::Ref<platform::GameObject> claimedHolder;
    bool isClaimable = false;
    bool hasClaimed = false;
    VoidBindableEvent onClaimed;

private:
    friend class DailyRewardSystem;
    // Claims for `calendar` (null: no calendar); the common path of Claim and ClaimNextReward.
    void ClaimFor(DailyRewardSystem* calendar);
};

}  // namespace Game::RewardSystem
