// A briefing authored as a dialogue tree asset and played on a screen: two speakers, then the
// objective; the Next button advances and the completion closes the panel.
#include "Game/DialogueSystem/DialogueTreeSO.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/Game/QuestSystem/MetaContentFixture.h"

namespace metacontent {
namespace {

TEST_F(MetaContentTest, ABriefingIsPlayedThroughItsPanels) {
    Load(2);
    GameObject* panel = Named("Dialogue Panel");
    panel->SetActive(true);
    // A line appears letter by letter, so time has to pass before its full text can be compared.
    StepSeconds(1);
    EXPECT_TRUE(Named("Speaker 1")->activeSelf());
    EXPECT_FALSE(Named("Speaker 2")->activeSelf());
    // Children are read by position: 0 is the speaker's name, 1 the icon and 2 the spoken line.
    // Reordering them in the authored panel breaks these checks.
    EXPECT_EQ(Named("Speaker 1")->transform().GetChild(0).gameObject().GetComponent<Text>()->text(), "Alpha");
    EXPECT_NE(Named("Speaker 1")->transform().GetChild(1).gameObject().GetComponent<Image>()->sprite(),
              nullptr);
    EXPECT_EQ(Named("Speaker 1")->transform().GetChild(2).gameObject().GetComponent<Text>()->text(),
              "Bravo, convoy on the ridge.");

    Click("Next");
    StepSeconds(1);
    EXPECT_FALSE(Named("Speaker 1")->activeSelf());
    EXPECT_TRUE(Named("Speaker 2")->activeSelf());
    EXPECT_EQ(Named("Speaker 2")->transform().GetChild(0).gameObject().GetComponent<Text>()->text(), "Bravo");
    EXPECT_EQ(Named("Speaker 2")->transform().GetChild(2).gameObject().GetComponent<Text>()->text(),
              "Copy, Alpha.");

    Click("Next");
    StepSeconds(1);
    EXPECT_TRUE(Named("Objective")->activeSelf());
    EXPECT_EQ(Named("Objective")->transform().GetChild(0).gameObject().GetComponent<Text>()->text(),
              "Destroy the convoy.");

    // The third click finds no line after the objective, so it completes the dialogue instead of
    // advancing. No step follows, so the panel has to close within the click itself.
    Click("Next");
    EXPECT_FALSE(panel->activeSelf()) << "the completion closes the panel";
}

}  // namespace
}  // namespace metacontent
