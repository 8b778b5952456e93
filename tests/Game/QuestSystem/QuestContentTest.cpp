// Quests authored in a scene: a button reports kills through a progressor, the display follows every
// accepted report and the marker follows the current quest's authored target.
#include "Game/QuestSystem/QuestManager.h"
#include "Game/QuestSystem/QuestTargetLocation.h"
#include "platform/core/Transform.h"
#include "platform/ui/Text.h"
#include "tests/Game/QuestSystem/MetaContentFixture.h"

namespace metacontent {
namespace {

using Game::QuestSystem::QuestManager;

TEST_F(MetaContentTest, QuestsCountClicksAndMoveTheMarker) {
    Load(0);
    auto* quests = engine().FindObjectOfType<QuestManager>();
    ASSERT_NE(quests, nullptr);
    ASSERT_EQ(quests->quests.size(), 2u);
    EXPECT_TRUE(Named("Radar Objective")->activeSelf());
    EXPECT_FALSE(Named("Exit Objective")->activeSelf());
    GameObject* marker = Named("Marker");
    EXPECT_EQ(marker->transform().position(), Vector3(10, 0, 20));

    Click("Kill");
    EXPECT_EQ(quests->quests[0].currentQuantity(), 1);
    EXPECT_EQ(Named("Progress")->GetComponent<Text>()->text(), "Radars: 1 / 2");

    Click("Kill");
    EXPECT_TRUE(quests->quests[0].hasCompleted());
    EXPECT_EQ(quests->curentQuestIndex, 1);
    EXPECT_FALSE(Named("Radar Objective")->activeSelf());
    EXPECT_TRUE(Named("Exit Objective")->activeSelf());
    EXPECT_EQ(Named("Progress")->GetComponent<Text>()->text(), "Radars: 0 / 1");
    Step();
    EXPECT_EQ(marker->transform().position(), Vector3(-5, 0, 40));
    EXPECT_NEAR(marker->transform().eulerAngles().y, 90, 1e-3);

    Click("Kill");
    EXPECT_TRUE(Named("Mission Complete")->activeSelf());
}

}  // namespace
}  // namespace metacontent
