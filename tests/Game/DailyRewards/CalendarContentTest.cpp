// The calendar screen authored in a scene: the first tile is claimed with a pointer click through its
// button, the authored grant fires, and the scroll bar is moved to the current day on the next visit.
#include "Game/GamePlayerPrefs.h"
#include "Game/RewardSystem/DailyRewardSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "tests/Game/QuestSystem/MetaContentFixture.h"

namespace metacontent {
namespace {

using Game::RewardSystem::DailyRewardSystem;

TEST_F(MetaContentTest, ATileIsClaimedByClickingItsButton) {
    Load(1);
    auto* calendar = engine().FindObjectOfType<DailyRewardSystem>();
    ASSERT_NE(calendar, nullptr);
    ASSERT_EQ(calendar->rewards.size(), 3u);
    EXPECT_TRUE(Named("Reward Badge")->activeSelf());
    EXPECT_EQ(Named("Tile 1")->GetComponentInChildren<Text>()->text(), "Today");
    EXPECT_EQ(Named("Tile 2")->GetComponentInChildren<Text>()->text(), "Next");
    EXPECT_EQ(Named("Tile 3")->GetComponentInChildren<Text>()->text(), "Day 3");
    EXPECT_EQ(Named("Tile 1")->GetComponent<Image>()->sprite(), calendar->today.get());

    EXPECT_FALSE(Named("Tile 2")->GetComponent<Button>()->interactable())
        << "a locked tile cannot be clicked";
    Click("Tile 1");
    EXPECT_TRUE(Named("Granted Day 1")->activeSelf());
    EXPECT_EQ(Game::GamePlayerPrefs::LoadInt("Coins"), 150) << "the authored grant: 50 coins";
    EXPECT_FALSE(Named("Tile 1")->GetComponent<Button>()->interactable());
    EXPECT_EQ(Game::GamePlayerPrefs::LoadInt("currentRewardIndex"), 1);

    // The next visit, twelve hours later: the second tile, and the bar scrolled by a third.
    wallClock->AdvanceMinutes(12 * 60);
    Load(1);
    calendar = engine().FindObjectOfType<DailyRewardSystem>();
    EXPECT_EQ(calendar->currentRewardIndex, 1);
    EXPECT_TRUE(calendar->rewards[1]->isClaimable);
    StepSeconds(1);
    EXPECT_NEAR(Named("Bar")->GetComponent<Scrollbar>()->value(), 1.0f / 3.0f, 1e-3);
    Click("Tile 2");
    EXPECT_TRUE(Named("Granted Day 2")->activeSelf());
}

}  // namespace
}  // namespace metacontent
