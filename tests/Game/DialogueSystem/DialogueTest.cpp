/*
 * Plays dialogue trees built in code through a player and a display, and checks both what is
 * announced and what the panels show. A test builds a tree, calls MakeScreen, then activates the
 * player's object, which announces the first line. From there a line travels from the tree through
 * the player's update event to the display, which picks a panel by the line's type, and the panel
 * hands the text to a typer. The fixture also listens to the player's events, so the announced
 * lines and completions can be checked apart from the panels. The cursor and the completion flag
 * live in the tree asset, not in the player, so they outlast a disabled player.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/DialogueSystem/DialoguePlayer.h"
#include "Game/DialogueSystem/DialogueSpeakerUI.h"
#include "Game/DialogueSystem/DialogueTreeSO.h"
#include "Game/DialogueSystem/DialogueUI.h"
#include "Game/GameTypes.h"
#include "Game/UI/TextTyper.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/support/TestEngine.h"

namespace dialoguetest {
namespace {

using Game::DialogueSystem::Dialogue;
using Game::DialogueSystem::DialoguePlayer;
using Game::DialogueSystem::DialogueSpeakerUI;
using Game::DialogueSystem::DialogueTreeSO;
using Game::DialogueSystem::DialogueType;
using Game::DialogueSystem::DialogueUI;
using platform::GameObject;
using platform::Ref;

class DialogueTest : public platform::testing::EngineTest {
protected:
    DialogueTest()
        : alpha(engine().CreateAsset<platform::Sprite>()), bravo(engine().CreateAsset<platform::Sprite>()) {
        // Registered before any component is made; MakeScreen later binds a display method by its
        // name rather than by a pointer.
        Game::RegisterAllTypes(platform::TypeRegistry::Global());
    }

    DialogueTreeSO& MakeTree(std::vector<Dialogue> lines) {
        auto& tree = engine().CreateAsset<DialogueTreeSO>();
        tree.dialogues = std::move(lines);
        return tree;
    }

    Dialogue Line(DialogueType type, std::string speaker, platform::Sprite* icon, std::string text) {
        Dialogue d;
        // Built while speaker and text still hold their values; both are moved from further down.
        d.name = speaker + ": " + text;
        d.dialogueType = type;
        d.speakerName = std::move(speaker);
        d.speakerIcon = Ref<platform::Sprite>(icon);
        d.value = std::move(text);
        return d;
    }

    // Plain pointers to one panel's parts, kept so that a test can read what was displayed. The
    // objects themselves are created through the engine.
    struct Panel {
        DialogueSpeakerUI* ui;
        platform::Text* name;
        platform::Image* icon;
        platform::Text* typed;
    };

    // Without a typer, dialogueText stays unset, but the bare text component is still returned so
    // that a test can see that nothing was written to it.
    Panel MakePanel(const std::string& name, bool withTyper = true) {
        GameObject& g = CreateObject(name);
        auto& ui = g.AddComponent<DialogueSpeakerUI>();
        GameObject& n = CreateObject(name + " name", &g.transform());
        auto& nameText = n.AddComponent<platform::Text>();
        ui.nameText = Ref<platform::Text>(&nameText);
        auto& icon = g.AddComponent<platform::Image>();
        ui.icon = Ref<platform::Image>(&icon);
        GameObject& t = CreateObject(name + " text", &g.transform());
        auto& typed = t.AddComponent<platform::Text>();
        if (withTyper) {
            auto& typer = t.AddComponent<Game::UI::TextTyper>();
            typer.text = Ref<platform::Text>(&typed);
            ui.dialogueText = Ref<Game::UI::TextTyper>(&typer);
        }
        return {&ui, &nameText, &icon, &typed};
    }

    // A dialogue screen: three panels, the display and a player bound to it the way content binds it.
    void MakeScreen(DialogueTreeSO* tree) {
        speaker1 = MakePanel("Speaker 1");
        speaker2 = MakePanel("Speaker 2");
        only = MakePanel("Dialogue Only");
        GameObject& d = CreateObject("Dialogue UI");
        display = &d.AddComponent<DialogueUI>();
        display->speaker1 = Ref<DialogueSpeakerUI>(speaker1.ui);
        display->speaker2 = Ref<DialogueSpeakerUI>(speaker2.ui);
        display->dialogueOnly = Ref<DialogueSpeakerUI>(only.ui);
        playerObject = &CreateObject("Dialogue Player");
        // The object is inactive before the player is added, so the tree and the listeners are in
        // place when a test activates it. Otherwise the first line would be announced with nobody
        // listening.
        playerObject->SetActive(false);
        player = &playerObject->AddComponent<DialoguePlayer>();
        player->dialogueTree = Ref<DialogueTreeSO>(tree);
        // The display is bound by method name and must be accepted. A failed assertion leaves only
        // this helper, before the recording listeners are added.
        ASSERT_TRUE(player->onCurrentDialogueUpdated.AddPersistentListener(*display, "UpdateUI"));
        // Records the announced lines independently of the panels, so a missing or wrong panel
        // does not hide what the player sent.
        player->onCurrentDialogueUpdated.AddListener(
            [this](const Dialogue& line) { shown.push_back(line.value); });
        player->onDialoguesCompleted.AddListener([this] { ++completed; });
    }

    // Which panels are showing, by name.
    std::string Visible() const {
        // Names are joined in the fixed order speaker 1, speaker 2, dialogue only. Comparing with
        // a single name therefore also proves that the other two are hidden.
        std::string out;
        for (const Panel* p : {&speaker1, &speaker2, &only})
            if (p->ui->gameObject().activeSelf())
                out += (out.empty() ? "" : ",") + p->ui->gameObject().name();
        return out;
    }

    // Long enough for the short lines used here; a single step leaves a line unfinished, as the
    // first test checks.
    void TypeOut() { Step(60); }

    platform::Sprite& alpha;
    platform::Sprite& bravo;
    Panel speaker1{}, speaker2{}, only{};
    DialogueUI* display = nullptr;
    GameObject* playerObject = nullptr;
    DialoguePlayer* player = nullptr;
    // Values of the announced lines in order, repeats included, since the last MakeScreen.
    std::vector<std::string> shown;
    int completed = 0;
};

using Texts = std::vector<std::string>;

TEST_F(DialogueTest, TwoSpeakersArePlayedLineByLine) {
    DialogueTreeSO& tree = MakeTree({
        Line(DialogueType::Speaker1, "Alpha", &alpha, "Hostiles ahead."),
        Line(DialogueType::Speaker2, "Bravo", &bravo, "Copy, engaging."),
        Line(DialogueType::DialogueOnly, "", nullptr, "Destroy the convoy."),
    });
    MakeScreen(&tree);
    playerObject->SetActive(true);
    EXPECT_EQ(shown, Texts{"Hostiles ahead."});
    EXPECT_EQ(Visible(), "Speaker 1");
    EXPECT_EQ(speaker1.name->text(), "Alpha");
    EXPECT_EQ(speaker1.icon->sprite(), &alpha);
    TypeOut();
    EXPECT_EQ(speaker1.typed->text(), "Hostiles ahead.");

    player->ShowNextDialogue();
    EXPECT_EQ(Visible(), "Speaker 2");
    EXPECT_EQ(speaker2.name->text(), "Bravo");
    EXPECT_EQ(speaker2.icon->sprite(), &bravo);
    Step();
    EXPECT_NE(speaker2.typed->text(), "Copy, engaging.") << "typed out letter by letter";
    TypeOut();
    EXPECT_EQ(speaker2.typed->text(), "Copy, engaging.");

    player->ShowNextDialogue();
    EXPECT_EQ(Visible(), "Dialogue Only");
    TypeOut();
    EXPECT_EQ(only.typed->text(), "Destroy the convoy.");
    EXPECT_EQ(completed, 0);

    // The cursor is already on the last line, index 2, so this call completes the tree. The cursor
    // stays there, which is why the next call completes it once more.
    player->ShowNextDialogue();
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(tree.hasCompleted);
    player->ShowNextDialogue();
    EXPECT_EQ(completed, 2) << "every further call reports completion again";
    EXPECT_EQ(shown.size(), 3u) << "and shows nothing new";
    EXPECT_EQ(tree.currentDialogueIndex, 2);

    playerObject->SetActive(false);
    // Advances the tree directly, past the player. On the last line this would raise the count to
    // 3 if the player were still attached.
    tree.ProgressDialogueTree();
    EXPECT_EQ(completed, 2) << "a disabled player is detached";
    playerObject->SetActive(true);
    EXPECT_EQ(shown.back(), "Hostiles ahead.") << "the next activation starts from the first line";
    EXPECT_TRUE(tree.hasCompleted) << "enabling does not clear the flag";
}

TEST_F(DialogueTest, MovingClampsIntoTheLines) {
    DialogueTreeSO& tree = MakeTree({Line(DialogueType::Speaker1, "A", &alpha, "one"),
                                     Line(DialogueType::Speaker1, "A", &alpha, "two"),
                                     Line(DialogueType::Speaker2, "B", &bravo, "three")});
    MakeScreen(&tree);
    playerObject->SetActive(true);
    // With three lines, 99 lands on index 2 and -4 on index 0. Enabling had already announced
    // "one", which gives one, three, one.
    tree.MoveToDialogue(99);
    tree.MoveToDialogue(-4);
    EXPECT_EQ(shown, (Texts{"one", "three", "one"}));

    tree.ResetDialogueTree();
    EXPECT_EQ(shown.size(), 3u) << "a reset shows nothing by itself";
    EXPECT_FALSE(tree.hasCompleted);

    // An authored cursor outside the lines is brought back before it is used.
    tree.currentDialogueIndex = -7;
    // The cursor -7 is first brought to 0 and then advanced to 1, so "two" is shown and not "one".
    // Below, 40 is brought to 2, the last line, so the advance completes instead of showing
    // anything.
    player->ShowNextDialogue();
    EXPECT_EQ(shown.back(), "two");
    tree.currentDialogueIndex = 40;
    player->ShowNextDialogue();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tree.currentDialogue()->value, "three");
}

// The only line is both first and last, so the first advance completes the tree without announcing
// the line again.
TEST_F(DialogueTest, AOneLineTreeCompletesOnTheFirstAdvance) {
    DialogueTreeSO& tree = MakeTree({Line(DialogueType::DialogueOnly, "", nullptr, "Reach the bridge.")});
    MakeScreen(&tree);
    playerObject->SetActive(true);
    EXPECT_EQ(shown, Texts{"Reach the bridge."});
    player->ShowNextDialogue();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(DialogueTest, EmptyTreesMissingPanelsAndUnknownTypesShowNothing) {
    DialogueTreeSO& empty = MakeTree({});
    MakeScreen(&empty);
    playerObject->SetActive(true);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(empty.currentDialogue(), nullptr);
    player->ShowNextDialogue();
    EXPECT_EQ(completed, 1) << "nothing to show: the dialogue is over";
    // There is no line to clamp to, so the move must announce nothing.
    empty.MoveToDialogue(3);
    EXPECT_TRUE(shown.empty());

    playerObject->SetActive(false);
    // With no tree at all, enabling and advancing have no result to check; they only have to get
    // through.
    player->dialogueTree = {};
    playerObject->SetActive(true);
    player->ShowNextDialogue();

    display->speaker2 = {};
    // A line for the missing panel has nowhere to appear, yet the first speaker's panel must not
    // be left showing.
    display->UpdateUI(Line(DialogueType::Speaker2, "B", &bravo, "lost"));
    EXPECT_FALSE(speaker1.ui->gameObject().activeSelf());
    const std::string before = Visible();
    display->UpdateUI(Line(static_cast<DialogueType>(5), "?", nullptr, "?"));
    EXPECT_EQ(Visible(), before) << "an unknown type changes nothing";

    Panel mute = MakePanel("Mute", /*withTyper=*/false);
    // The name is written directly, but the line goes through the typer, so without one the text
    // stays empty.
    mute.ui->UpdateUI("Alpha", &alpha, "unseen");
    EXPECT_EQ(mute.name->text(), "Alpha");
    EXPECT_EQ(mute.typed->text(), "");
}

// The player reads its tree field on each advance, but its handlers stay on the tree it was
// enabled with until it is disabled. The two can therefore differ for a while.
TEST_F(DialogueTest, ATreeReplacedWhileEnabledPlaysFromTheNextEnable) {
    DialogueTreeSO& first = MakeTree({Line(DialogueType::Speaker1, "A", &alpha, "old one"),
                                      Line(DialogueType::Speaker1, "A", &alpha, "old two")});
    DialogueTreeSO& second = MakeTree({Line(DialogueType::Speaker2, "B", &bravo, "new one")});
    MakeScreen(&first);
    playerObject->SetActive(true);
    player->dialogueTree = Ref<DialogueTreeSO>(&second);
    // The second tree has one line, so this advance completes it at once, unheard by the player.
    player->ShowNextDialogue();
    EXPECT_TRUE(second.hasCompleted) << "the new tree is advanced...";
    EXPECT_EQ(completed, 0) << "...but the handlers are still on the old tree";
    EXPECT_EQ(shown, Texts{"old one"});
    first.ProgressDialogueTree();
    EXPECT_EQ(shown.back(), "old two");

    playerObject->SetActive(false);
    // Runs the old tree from its start to its completion. An attached player would have added to
    // both shown and completed.
    first.MoveToDialogue(0);
    first.ProgressDialogueTree();
    first.ProgressDialogueTree();
    EXPECT_EQ(shown.size(), 2u) << "disabling detached from the tree it was attached to";
    EXPECT_EQ(completed, 0);

    playerObject->SetActive(true);
    EXPECT_EQ(shown.back(), "new one");
    EXPECT_EQ(Visible(), "Speaker 2");
}

}  // namespace
}  // namespace dialoguetest
