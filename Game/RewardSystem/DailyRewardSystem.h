#pragma once
// DailyRewardSystem: the daily reward calendar — a row of tiles claimed one after another, the next
// one 12 hours of local wall-clock time after the last claim. After the last tile, the next expiry
// clears every tile and offers the first again. Availability is decided once, when the calendar is
// created; the tiles' onClaimed listeners grant the rewards.
//
// Saved state (fixed keys, shared by every calendar): "currentRewardIndex", "timeToNextReward" (the
// time as text in the device's current culture) and "hasClaimed<i>" per tile. It is written when the
// calendar is disabled, and also at once after every claim: the reward a claim grants is saved by the
// economy at once, so a claim that waited for the screen to close would be lost to a killed process
// and could be claimed again. A claim writes the time first, then the index, then the tiles' flags.
//
// Recovery when loading, so that the player neither loses the calendar nor claims without limit:
// - The index is authoritative: it is brought into 0..number of tiles, and tiles at or after it are
//   never counted as claimed (a claim cut off between its writes, or flags left from the previous
//   round, cannot leave the current tile claimed-but-unclaimable for ever).
// - A saved time the current culture cannot read (the device's language changed since it was written)
//   keeps the index and the claimed tiles and restarts the wait: the next tile comes 12 hours from now.
//   Treating it as due instead would hand out a tile on every change of language.
// - A saved time more than 12 hours ahead of the clock can only mean the clock was turned back after
//   the claim (or the text was read in another culture's sense): the wait is cut to 12 hours from now.
//   The next tile thus never comes sooner in real time than 12 hours after the last claim, and a clock
//   turned back by days does not lock the calendar for days. Turning the clock forward still makes
//   the tile come earlier, as the device's clock is the calendar's only time source.
// Both repairs are logged as warnings and written back at once.
//
// ClaimNextReward on the last tile claims what is left of it; once every tile is claimed it does
// nothing. A calendar without tiles does nothing.
#include <cstdint>
#include <vector>

#include "Game/BindableEvents.h"
#include "Game/RewardSystem/DailyRewardItem.h"
#include "Game/UI/ScrollBarIncrementer.h"
#include "platform/clock/LocalDateTime.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"

namespace Game::RewardSystem {

class DailyRewardSystem : public platform::Behaviour {
public:
    static constexpr std::int64_t kMinutesBetweenRewards = 720;

    void Awake() override;
    void OnDisable() override;

    void Load();
    void Save();
    virtual void UpdateRewardDataStatus();
    void UpdateUI();
    void SetTimeSinceLastReward();
    void OnRewardClaimed();
    void ResetRewards();
    void ClaimNextReward();

    std::int32_t nextRewardIndex() const { return currentRewardIndex + 1; }
    std::int32_t previousRewardIndex() const { return currentRewardIndex - 1; }
    std::int32_t rewardCount() const { return static_cast<std::int32_t>(rewards.size()); }

    void Serialize(platform::Archive& archive) override;

    VoidBindableEvent onRewardAvailable;
    platform::Ref<platform::Sprite> today;
    platform::Ref<UI::ScrollBarIncrementer> scrollBar;
    std::vector<platform::Ref<DailyRewardItem>> rewards;
    platform::LocalDateTime timeToNextReward;
    std::int32_t currentRewardIndex = 0;

private:
    DailyRewardItem* TileAt(std::int32_t index) const;
    void SaveTime();
};

}  // namespace Game::RewardSystem
