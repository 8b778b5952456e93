/*
 * Runs a calendar whose state is an index, a due time and a claimed flag per tile. Awake restores
 * that state, lets UpdateRewardDataStatus open the current tile if its time has come, and then
 * draws the tiles. Load has to come first, because the later steps decide from what it restored. A
 * claim reaches the calendar through OnRewardClaimed, which advances the index, restarts the wait,
 * redraws and saves.
 */
#include "Game/RewardSystem/DailyRewardSystem.h"

#include <fmt/format.h>

#include <string>
#include <string_view>

#include "Game/GamePlayerPrefs.h"
#include "platform/clock/WallClock.h"
#include "platform/core/Archive.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/culture/DateTimeText.h"

namespace Game::RewardSystem {

namespace {

constexpr std::string_view kIndexKey = "currentRewardIndex";
constexpr std::string_view kTimeKey = "timeToNextReward";
// The two texts also serve as markers: UpdateUI reads a title back and replaces it with a day
// number unless it holds one of them.
constexpr std::string_view kToday = "Today";
constexpr std::string_view kNext = "Next";

std::string ClaimedKey(std::size_t index) {
    return fmt::format("hasClaimed{}", index);
}

void SetActive(const platform::Ref<platform::GameObject>& object, bool value) {
    if (platform::GameObject* g = object.get()) g->SetActive(value);
}

void SetInteractable(const DailyRewardItem& tile, bool value) {
    if (platform::Button* b = tile.button()) b->interactable(value);
}

}  // namespace

DailyRewardItem* DailyRewardSystem::TileAt(std::int32_t index) const {
    // Null is a normal result: the index equals rewardCount() once the last tile is claimed, and a
    // slot of the list may be empty.
    if (index < 0 || index >= rewardCount()) return nullptr;
    return rewards[static_cast<std::size_t>(index)].get();
}

void DailyRewardSystem::Awake() {
    Load();
    UpdateRewardDataStatus();
    UpdateUI();
    // The bar moves by the share of tiles already passed: index 3 of 7 gives about 0.43. The check
    // for an empty list keeps the divisor above zero.
    if (UI::ScrollBarIncrementer* bar = scrollBar.get(); bar && !rewards.empty())
        bar->Increment(static_cast<float>(currentRewardIndex) / static_cast<float>(rewards.size()));
}

void DailyRewardSystem::OnDisable() {
    Save();
}

void DailyRewardSystem::Load() {
    const platform::LocalDateTime now = platform::WallClock::Now();
    if (GamePlayerPrefs::HasKey(kIndexKey)) currentRewardIndex = GamePlayerPrefs::LoadInt(kIndexKey, 0);
    if (currentRewardIndex < 0) currentRewardIndex = 0;
    // An index equal to the count is valid and means the round is complete. With 7 tiles, a saved
    // 9 becomes 7, and the next status update that finds the time due starts a new round.
    if (currentRewardIndex > rewardCount()) currentRewardIndex = rewardCount();

    const platform::LocalDateTime latest = now.AddMinutes(kMinutesBetweenRewards);
    if (GamePlayerPrefs::HasKey(kTimeKey)) {
        const std::string text = GamePlayerPrefs::LoadString(kTimeKey);
        if (const auto parsed = platform::ParseDateTime(text)) {
            timeToNextReward = *parsed;
            if (timeToNextReward > latest) {
                platform::Log::Warningf(
                    "Daily rewards: the saved time {} is more than 12 hours ahead of the clock; "
                    "the next reward comes at {}",
                    timeToNextReward.ToIsoString(), latest.ToIsoString());
                timeToNextReward = latest;
                SaveTime();
            }
        } else {
            platform::Log::Warningf(
                "Daily rewards: the saved time '{}' cannot be read in the current culture; "
                "the next reward comes at {}",
                text, latest.ToIsoString());
            timeToNextReward = latest;
            SaveTime();
        }
    } else {
        // With no saved time the wait is already over, as UpdateRewardDataStatus returns early
        // just while the clock is before this time.
        timeToNextReward = now;
    }

    for (std::size_t i = 0; i < rewards.size(); ++i) {
        DailyRewardItem* tile = rewards[i].get();
        if (!tile) continue;
        const std::string key = ClaimedKey(i);
        if (GamePlayerPrefs::HasKey(key)) tile->hasClaimed = GamePlayerPrefs::LoadBool(key);
        // With index 2, tiles 0 and 1 keep their saved flags, while tile 2 and those after it are
        // cleared whatever was saved.
        if (static_cast<std::int32_t>(i) >= currentRewardIndex) tile->hasClaimed = false;
    }
}

void DailyRewardSystem::SaveTime() {
    GamePlayerPrefs::SaveString(platform::FormatDateTime(timeToNextReward), kTimeKey);
}

void DailyRewardSystem::Save() {
    SaveTime();
    GamePlayerPrefs::SaveInt(currentRewardIndex, kIndexKey);
    for (std::size_t i = 0; i < rewards.size(); ++i)
        if (const DailyRewardItem* tile = rewards[i].get())
            GamePlayerPrefs::SaveBool(tile->hasClaimed, ClaimedKey(i));
}

void DailyRewardSystem::UpdateRewardDataStatus() {
    if (platform::WallClock::Now() < timeToNextReward) return;
    if (rewards.empty()) return;
    // After a full round the index equals the count; the reset brings it to 0, so TileAt below
    // finds the first tile.
    if (currentRewardIndex < 0 || currentRewardIndex >= rewardCount()) ResetRewards();
    DailyRewardItem* tile = TileAt(currentRewardIndex);
    if (!tile) return;
    tile->isClaimable = true;
    if (platform::Image* image = tile->background.get()) image->sprite(today.get());
    if (platform::Text* title = tile->title.get()) title->SetText(kToday);
    // For the last tile TileAt returns null, and no title gets the second marker.
    if (DailyRewardItem* next = TileAt(currentRewardIndex + 1))
        if (platform::Text* title = next->title.get()) title->SetText(kNext);
    SetInteractable(*tile, true);
    SetActive(tile->lockHolder, false);
    onRewardAvailable.Invoke();
}

void DailyRewardSystem::UpdateUI() {
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        DailyRewardItem* tile = rewards[i].get();
        if (!tile) continue;
        if (platform::Text* title = tile->title.get()) {
            const std::string_view shown = title->text();
            if (shown != kToday && shown != kNext) {
                char buffer[24];
                // The size that format_to_n reports is the length the whole text would need, not
                // the length written, so it is capped at the buffer. Slot 0 reads "Day 1".
                const auto out = fmt::format_to_n(buffer, sizeof buffer, "Day {}", i + 1);
                title->SetText(std::string_view(buffer, out.size < sizeof buffer ? out.size : sizeof buffer));
            }
        }
        // Tested before isClaimable, because a claim leaves that flag set; in the other order a
        // claimed tile would get its button back.
        if (tile->hasClaimed) {
            if (platform::Text* title = tile->title.get()) title->gameObject().SetActive(false);
            SetActive(tile->claimedHolder, true);
            SetInteractable(*tile, false);
            SetActive(tile->lockHolder, false);
        } else if (tile->isClaimable) {
            SetInteractable(*tile, true);
            SetActive(tile->lockHolder, false);
        }
    }
}

void DailyRewardSystem::SetTimeSinceLastReward() {
    timeToNextReward = platform::WallClock::Now().AddMinutes(kMinutesBetweenRewards);
    platform::Log::Infof("time to next Reward {}", platform::FormatDateTime(timeToNextReward));
}

void DailyRewardSystem::OnRewardClaimed() {
    // The index must move before Save: Load clears the claimed flag of tiles at or after the saved
    // index, so a stale index would offer this tile again. The check stops it at the count.
    if (currentRewardIndex < rewardCount()) ++currentRewardIndex;
    SetTimeSinceLastReward();
    UpdateUI();
    Save();
}

void DailyRewardSystem::ResetRewards() {
    // Just the flags and the index change here. Drawing, saving and the due time are left to the
    // caller.
    for (const auto& ref : rewards) {
        if (DailyRewardItem* tile = ref.get()) {
            tile->isClaimable = false;
            tile->hasClaimed = false;
        }
    }
    currentRewardIndex = 0;
}

// If the current tile is open, it is claimed together with the one after it; if it is still
// locked, it alone is opened early and claimed. From index 2, an open tile 2 leads to claims of
// tiles 2 and 3 and index 4, a locked one to index 3.
void DailyRewardSystem::ClaimNextReward() {
    DailyRewardItem* tile = TileAt(currentRewardIndex);
    if (!tile) return;
    if (tile->isClaimable && !tile->hasClaimed) {
        tile->ClaimFor(this);
        // ClaimFor has advanced the index through OnRewardClaimed, so the same expression now
        // names the following tile, or gives null after the last one.
        if (DailyRewardItem* next = TileAt(currentRewardIndex)) {
            next->isClaimable = true;
            next->ClaimFor(this);
        }
        return;
    }
    tile->isClaimable = true;
    tile->ClaimFor(this);
}

void DailyRewardSystem::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("onRewardAvailable", onRewardAvailable);
    archive.Field("today", today);
    archive.Field("scrollBar", scrollBar);
    archive.Field("rewards", rewards);
    archive.Field("currentRewardIndex", currentRewardIndex);
}

}  // namespace Game::RewardSystem
