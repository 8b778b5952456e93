/*
 * Checks quests, the manager that leads through them and the components that report to it or show
 * its state. Most tests build a manager with MakeManager, whose listeners write every event into
 * one journal, then send reports and compare the lines with Take. This pins down the order of
 * events as well as their number. The display and the target marker are checked on the objects
 * they change.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "Game/GameTypes.h"
#include "Game/QuestSystem/QuestManager.h"
#include "Game/QuestSystem/QuestProgressDisplay.h"
#include "Game/QuestSystem/QuestProgressor.h"
#include "Game/QuestSystem/QuestTargetLocation.h"
#include "Game/UI/TextSetter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/Text.h"
#include "tests/support/TestEngine.h"

namespace questtest {
namespace {

using Game::QuestSystem::Quest;
using Game::QuestSystem::QuestManager;
using Game::QuestSystem::QuestProgressDisplay;
using Game::QuestSystem::QuestTargetLocation;
using Game::QuestSystem::QuestType;
using platform::GameObject;
using platform::Ref;

constexpr QuestType kDefault = QuestType::Default;
// A second kind, only to show that reports reach quests of their own kind.
constexpr auto kOther = static_cast<QuestType>(1);

// What the manager and its quests reported, in order.
struct Journal {
    // Quest and manager events share one list, since their order relative to each other is part of
    // what is tested.
    std::vector<std::string> lines;
    void Add(std::string line) { lines.push_back(std::move(line)); }
};

class QuestTest : public platform::testing::EngineTest {
protected:
    QuestTest() { Game::RegisterAllTypes(platform::TypeRegistry::Global()); }

    // A manager with one quest per (kind, required quantity), its events written into `journal`.
    QuestManager& MakeManager(std::vector<std::pair<QuestType, int>> specs, bool ordered = true) {
        GameObject& g = CreateObject("Quests");
        // Activation starts the first quest and raises its events, so quests and listeners have to
        // be in place before it.
        g.SetActive(false);
        auto& m = g.AddComponent<QuestManager>();
        m.shouldBeCompletedInOrder = ordered;
        for (std::size_t i = 0; i < specs.size(); ++i) {
            Quest q;
            q.name = "q" + std::to_string(i);
            q.questType = specs[i].first;
            q.requiredQuantity = specs[i].second;
            // Copied into each listener by value, because `q` is moved into the manager's list
            // below and ends with this pass of the loop.
            const std::string n = q.name;
            q.onQuestStart.AddListener([this, n] { journal.Add(n + " start"); });
            q.onQuestProgressed.AddListener([this, n](int v) { journal.Add(n + " " + std::to_string(v)); });
            q.onQuestCompleted.AddListener([this, n] { journal.Add(n + " done"); });
            m.quests.push_back(std::move(q));
        }
        m.onCurrentQuestStart.AddListener([this] { journal.Add("current start"); });
        m.onCurrentQuestProgressed.AddListener(
            [this](int v) { journal.Add("current " + std::to_string(v)); });
        m.onCurrentQuestCompleted.AddListener([this] { journal.Add("current done"); });
        m.onQuestsProgressed.AddListener([this] { journal.Add("progressed"); });
        m.onQuestsCompleted.AddListener([this] { journal.Add("all done"); });
        g.SetActive(true);
        return m;
    }

    // Returns the lines and leaves the journal empty, so each comparison sees only what happened
    // since the last one.
    std::vector<std::string> Take() { return std::exchange(journal.lines, {}); }

    Journal journal;
};

using Lines = std::vector<std::string>;

TEST_F(QuestTest, OrderedQuestsCompleteOneAfterAnother) {
    QuestManager& m = MakeManager({{kDefault, 2}, {kDefault, 1}, {kDefault, 3}});
    EXPECT_EQ(Take(), (Lines{"q0 start", "current start"})) << "creation starts the first quest";

    m.QuestProgressed(1, kDefault);
    EXPECT_EQ(Take(), (Lines{"q0 1", "current 1", "progressed"}));
    m.QuestProgressed(1, kDefault);
    // The finishing report runs in a fixed order: the quest's own progress and completion, the
    // same two for the current quest, the start of the next, and the general progress event last.
    EXPECT_EQ(Take(), (Lines{"q0 2", "q0 done", "current 2", "current done", "q1 start", "current start",
                             "progressed"}));
    EXPECT_EQ(m.curentQuestIndex, 1);

    m.QuestProgressed(1, kDefault);
    EXPECT_EQ(m.curentQuestIndex, 2);
    Take();
    // Two of the three needed, so the last quest stays open although the first of its kind is
    // done.
    m.QuestProgressed(1, kDefault);
    m.QuestProgressed(1, kDefault);
    EXPECT_TRUE(m.IsQuestCompleted(kDefault)) << "the first quest of the kind answers";
    EXPECT_FALSE(m.quests[2].hasCompleted());
    Take();
    m.QuestProgressed(1, kDefault);
    // With no quest left, "all done" takes the place of the next start and still comes before the
    // general event.
    EXPECT_EQ(Take(), (Lines{"q2 3", "q2 done", "current 3", "current done", "all done", "progressed"}));
    EXPECT_EQ(m.curentQuestIndex, 2) << "the index stays on the last quest";

    m.QuestProgressed(4, kDefault);
    EXPECT_TRUE(Take().empty()) << "after the last quest every report is ignored";
    EXPECT_EQ(m.quests[2].currentQuantity(), 3);
}

// Calls the quest directly, past the manager, so only lines of the quest itself appear and the
// current quest does not move on.
TEST_F(QuestTest, ProgressBeyondTheRequiredQuantityCompletesOnce) {
    QuestManager& m = MakeManager({{kDefault, 3}, {kDefault, 1}});
    Quest& q = m.quests[0];
    Take();
    q.Progress(5);
    EXPECT_EQ(Take(), (Lines{"q0 5", "q0 done"}));
    EXPECT_EQ(q.currentQuantity(), 5);
    EXPECT_TRUE(q.hasRequireQuantiy());
    // 5 + 2 = 7, counted past the 3 required.
    q.Progress(2);
    EXPECT_EQ(Take(), (Lines{"q0 7"})) << "still counted and reported, never completed again";

    q.ResetQuestProgress();
    EXPECT_FALSE(q.hasCompleted());
    EXPECT_EQ(q.currentQuantity(), 0);

    // A flood of reports saturates instead of wrapping round to a negative count.
    q.Progress(std::numeric_limits<std::int32_t>::max());
    // Needs the count to be at its maximum already; adding the same again would overflow a 32-bit
    // integer.
    q.Progress(std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(q.currentQuantity(), std::numeric_limits<std::int32_t>::max());
    EXPECT_TRUE(q.hasCompleted());
}

// Quest 0 is current and of another kind, so the report finds an open quest of its kind but may
// not reach it.
TEST_F(QuestTest, ReportsReachOnlyTheFirstUncompletedQuestOfTheirKind) {
    QuestManager& ordered = MakeManager({{kDefault, 1}, {kOther, 1}});
    Take();
    ordered.QuestProgressed(1, kOther);
    EXPECT_TRUE(Take().empty()) << "ordered: a report for a quest that is not current is ignored";
    EXPECT_EQ(ordered.quests[1].currentQuantity(), 0);
    ordered.QuestProgressed(1, static_cast<QuestType>(7));
    EXPECT_TRUE(Take().empty()) << "a kind without quests is ignored";
    EXPECT_FALSE(ordered.IsQuestCompleted(static_cast<QuestType>(7)));
}

// Quest 1 finishes while quest 0 is current, so no "current" line appears. When quest 0 finishes
// later, the manager steps over index 1 and starts quest 2.
TEST_F(QuestTest, UnorderedQuestCompletedOutOfTurnIsPassedOver) {
    QuestManager& m = MakeManager({{kDefault, 1}, {kOther, 1}, {kDefault, 2}}, /*ordered=*/false);
    Take();
    m.QuestProgressed(1, kOther);
    EXPECT_EQ(Take(), (Lines{"q1 1", "q1 done", "progressed"})) << "counted, but nothing else changes";
    EXPECT_EQ(m.curentQuestIndex, 0);
    EXPECT_TRUE(m.IsQuestCompleted(kOther));

    m.QuestProgressed(1, kDefault);
    EXPECT_EQ(Take(), (Lines{"q0 1", "q0 done", "current 1", "current done", "q2 start", "current start",
                             "progressed"}))
        << "the quest completed out of turn is skipped";
    EXPECT_EQ(m.curentQuestIndex, 2);
}

TEST_F(QuestTest, MoveToQuestClampsAndSkipsCompletedQuests) {
    QuestManager& m = MakeManager({{kDefault, 1}, {kDefault, 1}, {kDefault, 1}}, false);
    Take();
    // With three quests, 10 is cut to the last index 2 and, further down, -3 is raised to 0.
    m.MoveToQuest(10);
    EXPECT_EQ(m.curentQuestIndex, 2);
    EXPECT_EQ(Take(), (Lines{"q2 start", "current start"}));
    m.MoveToQuest(-3);
    EXPECT_EQ(m.curentQuestIndex, 0);

    // Completes the last quest without moving the manager, which is still at index 0.
    m.quests[2].Progress(1);
    Take();
    // Cut to index 2 again, but that quest is done and none follows it, so instead of a start the
    // end of the list is reported and the index stays on the last quest.
    m.MoveToQuest(10);
    EXPECT_EQ(Take(), (Lines{"all done"})) << "the third has completed";
    EXPECT_EQ(m.curentQuestIndex, 2);

    // Clears the quests' progress and starts over at the first, with the same events as on
    // creation.
    m.ResetQuestTreeStatus();
    EXPECT_EQ(m.curentQuestIndex, 0);
    EXPECT_FALSE(m.quests[2].hasCompleted());
    EXPECT_EQ(Take(), (Lines{"q0 start", "current start"}));
}

// Quest 0 owns `a`, quest 2 owns `b` and quest 1 owns nothing, so the middle step shows that the
// old object is hidden even when no new one takes its place.
TEST_F(QuestTest, OnlyTheCurrentQuestsObjectIsActive) {
    GameObject& a = CreateObject("a");
    GameObject& b = CreateObject("b");
    GameObject& g = CreateObject("Quests");
    g.SetActive(false);
    auto& m = g.AddComponent<QuestManager>();
    m.quests.resize(3);
    // One report then completes a quest, so each call below moves on by one.
    for (Quest& q : m.quests) q.requiredQuantity = 1;
    m.quests[0].questGameObj = Ref<GameObject>(&a);
    m.quests[2].questGameObj = Ref<GameObject>(&b);
    g.SetActive(true);
    EXPECT_TRUE(a.activeSelf());
    EXPECT_FALSE(b.activeSelf());
    m.QuestProgressed(1, kDefault);
    EXPECT_FALSE(a.activeSelf()) << "a quest without an object hides the others' objects too";
    EXPECT_FALSE(b.activeSelf());
    m.QuestProgressed(1, kDefault);
    EXPECT_FALSE(a.activeSelf());
    EXPECT_TRUE(b.activeSelf());
}

// With no quests there is no valid index, so every call has to cope with a missing current quest.
// The four calls together leave a single line.
TEST_F(QuestTest, AnEmptyQuestListIgnoresEverything) {
    QuestManager& m = MakeManager({});
    EXPECT_EQ(m.currentQuest(), nullptr);
    m.QuestProgressed(1, kDefault);
    m.MoveToQuest(3);
    m.MoveToNextQuest();
    m.ResetQuestTreeStatus();
    EXPECT_EQ(Take(), (Lines{"all done"})) << "only moving on past the end reports anything";
    EXPECT_FALSE(m.IsQuestCompleted(kDefault));
}

// The progressor exists before any manager does, so it has to look for one when a report is made;
// the same progressor works once a manager is there.
TEST_F(QuestTest, ProgressorReportsItsKindToTheLoadedManager) {
    GameObject& p = CreateObject("progressor");
    auto& progressor = p.AddComponent<Game::QuestProgressor>();
    progressor.QuestProgressed();
    EXPECT_TRUE(log().CountContaining(platform::LogLevel::Warning, "no QuestManager") == 1)
        << "no manager: dropped with a warning";

    QuestManager& m = MakeManager({{kDefault, 3}});
    progressor.QuestProgressed();
    // The call without an amount counts 1, so together with these 2 the quest reaches its 3.
    progressor.QuestProgressed(2);
    EXPECT_TRUE(m.quests[0].hasCompleted());
    EXPECT_EQ(m.quests[0].currentQuantity(), 3);

    // Bound in content as a listener of an authored event.
    platform::VoidBindableEvent onKill;
    // The method is found by its name, and the result tells whether the binding succeeded.
    ASSERT_TRUE(onKill.AddPersistentListener(progressor, "QuestProgressed", platform::ListenerMode::Void));
    onKill.Invoke();
    // A report that was still counted would make this 4.
    EXPECT_EQ(m.quests[0].currentQuantity(), 3) << "the only quest is done; the report is ignored";
}

TEST_F(QuestTest, DisplayWritesCurrentAndRequiredQuantities) {
    // The Text is added first because the setter on the same object writes into it, as `shown`
    // reads it back through the setter.
    auto makeText = [this](const char* name) {
        GameObject& g = CreateObject(name);
        g.AddComponent<platform::Text>();
        return Ref<Game::UI::TextSetter>(&g.AddComponent<Game::UI::TextSetter>());
    };
    GameObject& d = CreateObject("display");
    auto& display = d.AddComponent<QuestProgressDisplay>();
    display.questProgressTexts = {makeText("t0"), makeText("t1")};
    // An unused text is hidden by switching its object off, so that state is read before the text
    // itself.
    auto shown = [&](std::size_t i) {
        Game::UI::TextSetter& t = *display.questProgressTexts[i].get();
        return t.gameObject().activeSelf() ? t.text()->text() : std::string("(hidden)");
    };

    // Three quests for two texts, so the unordered display below has one quest more than it can
    // show.
    QuestManager& m = MakeManager({{kDefault, 3}, {kDefault, 4}, {kDefault, 5}});
    m.QuestProgressed(2, kDefault);
    m.TryUpdateUI();
    EXPECT_EQ(shown(0), "2 / 3");
    EXPECT_EQ(shown(1), "(hidden)") << "ordered: only the current quest, in the first text";

    // Switched on the live manager; the quest is then progressed directly, so the display is
    // refreshed by hand.
    m.shouldBeCompletedInOrder = false;
    m.quests[1].Progress(1);
    display.UpdateUI(&m);
    EXPECT_EQ(shown(0), "2 / 3");
    EXPECT_EQ(shown(1), "1 / 4") << "unordered: quest i in text i; the third quest has no text and no crash";

    // Without a manager there is nothing to show, and the texts must not keep their old numbers.
    display.UpdateUI(nullptr);
    EXPECT_EQ(shown(0), "(hidden)");
}

TEST_F(QuestTest, TargetLocationFollowsTheCurrentQuestsTarget) {
    GameObject& g = CreateObject("Quests");
    g.SetActive(false);
    auto& m = g.AddComponent<QuestManager>();
    m.quests.resize(2);
    for (Quest& q : m.quests) q.requiredQuantity = 1;
    // A child of the manager's object, so the only manager nearby is above the marker, where Reset
    // does not look.
    GameObject& markerObject = CreateObject("marker", &g.transform());
    auto& marker = markerObject.AddComponent<QuestTargetLocation>();
    g.SetActive(true);

    marker.Reset();
    EXPECT_EQ(marker.m_questManager.get(), nullptr) << "reset looks at its own object and below";
    GameObject& holder = CreateObject("holder");
    auto& m2 = holder.AddComponent<QuestManager>();
    auto& marker2 = holder.AddComponent<QuestTargetLocation>();
    marker2.Reset();
    EXPECT_EQ(marker2.m_questManager.get(), &m2);

    marker.autoUpdate = true;
    marker.m_questManager = Ref<QuestManager>(&m);
    // One step lets the automatic update run with a manager whose current quest has no target.
    Step();
    EXPECT_EQ(markerObject.transform().position(), platform::Vector3(0, 0, 0))
        << "a quest without a target leaves the marker where it is";
}

}  // namespace
}  // namespace questtest
