// The option display, the drone bars and their percentages, the integer stepper and the object
// selector that shows a saved choice.
#include <limits>
#include <string>
#include <vector>

#include "Game/Custom/DroneSelectable.h"
#include "Game/Custom/DroneSelectionUI.h"
#include "Game/Custom/DroneStatUI.h"
#include "Game/Custom/GameObjectSelector.h"
#include "Game/GamePlayerPrefs.h"
#include "Game/SelectionSystem/ValueSelector.h"
#include "Game/UI/ImageFiller.h"
#include "Game/Variables.h"
#include "platform/ui/Image.h"
#include "tests/Game/EconomySystem/EconomyFixture.h"

namespace economytest {
namespace {

using Game::ClampType;
using Game::Custom::DroneSelectable;
using Game::Custom::DroneSelectionUI;
using Game::Custom::DroneStatUI;
using Game::Custom::GameObjectSelector;
using Game::SelectionSystem::SelectableData;
using Game::SelectionSystem::ValueSelector;
using Game::UI::TextSetter;

// Builds the selection widgets by hand, feeds them options or values, and compares what they show.
// Texts, the lock and the steppers' events change within the call, while a bar only moves towards
// its new fill during a frame, so the fill checks come after a Step(). The stepper and the object
// selector are tested mainly on values outside their range, where the clamp type or the list
// length decides the result.
class SelectionDisplayTest : public EconomyTest {
protected:
    Game::UI::ImageFiller& MakeBar(const char* name) {
        GameObject& go = CreateObject(name);
        go.AddComponent<Image>();
        auto& bar = go.AddComponent<Game::UI::ImageFiller>();
        // Fast enough that a single frame carries the bar over the whole range from 0 to 1, so one
        // Step() is enough before its fill is checked.
        bar.m_fillSpeed = 1000.0f;
        return bar;
    }
};

TEST_F(SelectionDisplayTest, TheDroneDisplayShowsTextsLockAndBars) {
    auto& drone = engine().CreateAsset<DroneSelectable>();
    drone._name = "Titan";
    drone._description = "Heavy";
    drone._price = 300;
    drone._isUnlocked = Game::PlayerPrefBool("owned Titan", false);
    // Stats are on a scale of 100 and are divided by it for the bars: 40 fills 0.4, 90 fills 0.9
    // and 100 fills the bar.
    drone.accuracy = 40;
    drone.damage = 90;
    drone.power = 100;

    TextSetter& name = MakeLabel("Name");
    TextSetter& description = MakeLabel("Description");
    TextSetter& price = MakeLabel("Price", "$");
    GameObject& lock = CreateObject("Lock");
    auto& accuracy = MakeBar("Accuracy");
    auto& damage = MakeBar("Damage");
    auto& power = MakeBar("Power");
    auto& ui = CreateObject("Display").AddComponent<DroneSelectionUI>();
    ui.m_name = Game::OptionalTextSetter(Ref<TextSetter>(name));
    // The label is assigned but the option is switched off, so it must stay empty although the
    // drone has a description.
    ui.m_description = Game::OptionalTextSetter(false, Ref<TextSetter>(description));
    ui.m_price = Game::OptionalTextSetter(Ref<TextSetter>(price));
    ui.m_lockedStatus = Game::OptionalGameObject(Ref<GameObject>(lock));
    ui.accuracy = Ref<Game::UI::FillerUI>(accuracy);
    ui.damge = Ref<Game::UI::FillerUI>(damage);
    ui.power = Ref<Game::UI::FillerUI>(power);

    ui.UpdateUI(&drone);
    EXPECT_TRUE(lock.activeSelf());
    EXPECT_EQ(TextOf(name), "Titan");
    EXPECT_EQ(TextOf(description), "") << "switched off";
    EXPECT_EQ(TextOf(price), "$300");
    Step();
    EXPECT_FLOAT_EQ(accuracy.currentFill(), 0.4f);
    EXPECT_FLOAT_EQ(damage.currentFill(), 0.9f);
    EXPECT_FLOAT_EQ(power.currentFill(), 1.0f);

    drone.Unlock(true);
    // The lock object follows the unlocked state as it is when UpdateUI runs, so the display is
    // updated again after the unlock.
    ui.UpdateUI(&drone);
    EXPECT_FALSE(lock.activeSelf());

    // An option that is not a drone: texts only. A null option: nothing.
    auto& plain = engine().CreateAsset<SelectableData>();
    plain._name = "Crate";
    plain._isUnlocked = Game::PlayerPrefBool("owned crate", false);
    ui.UpdateUI(&plain);
    EXPECT_EQ(TextOf(name), "Crate");
    EXPECT_TRUE(lock.activeSelf());
    Step();
    // The bars keep the Titan's values: an option without stats leaves them alone and does not
    // reset them to 0.
    EXPECT_FLOAT_EQ(accuracy.currentFill(), 0.4f);
    ui.UpdateUI(nullptr);
    EXPECT_EQ(TextOf(name), "Crate");
}

TEST_F(SelectionDisplayTest, AStatBarShowsItsFillAsARoundedPercentage) {
    GameObject& go = CreateObject("Stat");
    go.AddComponent<Image>();
    go.AddComponent<Text>();
    go.AddComponent<TextSetter>();
    auto& stat = go.AddComponent<DroneStatUI>();
    stat.m_fillSpeed = 1000.0f;
    struct Case {
        float fill;
        const char* shown;
    };
    // 0.125 and 0.375 are exact in binary, so 12.5 and 37.5 are true ties. They go to the even
    // neighbour, 12 and 38, whereas rounding halves up would show 13. 0.456 is no tie and gives
    // 46. The final 0 also makes the bar run back down from full.
    for (const Case c :
         {Case{0.125f, "12"}, Case{0.375f, "38"}, Case{0.456f, "46"}, Case{1.0f, "100"}, Case{0.0f, "0"}}) {
        stat.Fill(c.fill);
        Step();
        EXPECT_FLOAT_EQ(go.GetComponent<Image>()->fillAmount(), c.fill);
        EXPECT_EQ(go.GetComponent<Text>()->text(), c.shown) << c.fill;
    }
}

TEST_F(SelectionDisplayTest, TheValueStepperClampsAndReportsZeroAsTheFirst) {
    auto& selected = engine().CreateAsset<Game::IntVariableSO>();
    int notified = 0;
    selected.onValueChanged.Subscribe([&](int) { ++notified; });
    std::vector<std::string> heard;
    auto& stepper = CreateObject("Stepper").AddComponent<ValueSelector>();
    stepper.startValue = Game::IntReference(1);
    stepper.lastValue = Game::IntReference(5);
    // The selected value refers to a shared variable asset while both limits are constants, so
    // each step is written to the asset and notifies its subscribers.
    stepper.selectedValue = Game::IntReference(Ref<Game::IntVariableSO>(selected));
    stepper.onSelect.AddListener([&](int v) { heard.push_back(std::to_string(v)); });
    // The end events also fire with false. Only true is recorded, which keeps the expected lists
    // short.
    stepper.onFirstOptionReached.AddListener([&](bool b) {
        if (b) heard.push_back("first");
    });
    stepper.onLastOptionReached.AddListener([&](bool b) {
        if (b) heard.push_back("last");
    });

    // With the range 1 to 5, Select(5) reports 5 and last, the next step goes to 6 and wraps to 1,
    // one step back goes to 0 and wraps to 5 and last, and another gives 4. Four calls make four
    // changes, hence four notifications.
    stepper.clampType = ClampType::Looped;
    stepper.Select(5);
    stepper.SelectNext();
    stepper.SelectPrevious();
    stepper.SelectPrevious();
    EXPECT_EQ(heard, (std::vector<std::string>{"5", "last", "1", "5", "last", "4"}))
        << "start 1: never a first, since the value never becomes 0";
    EXPECT_EQ(selected.value(), 4);
    EXPECT_EQ(notified, 4);

    heard.clear();
    stepper.clampType = ClampType::Default;
    stepper.startValue = Game::IntReference(0);
    // With the start at 0, -3 is held at 0, which does count as the first, and 9 is held at 5.
    stepper.Select(-3);
    stepper.Select(9);
    EXPECT_EQ(heard, (std::vector<std::string>{"0", "first", "5", "last"}));

    stepper.clampType = ClampType::None;
    // Without clamping the largest int is stored as it is. The step after it must stay there,
    // since adding 1 would overflow a signed integer.
    stepper.Select(std::numeric_limits<std::int32_t>::max());
    stepper.SelectNext();
    EXPECT_EQ(selected.value(), std::numeric_limits<std::int32_t>::max()) << "no wrap-around";
}

TEST_F(SelectionDisplayTest, TheObjectSelectorShowsTheSavedChoiceLimitedToItsList) {
    std::vector<GameObject*> drones{&CreateObject("A"), &CreateObject("B"), &CreateObject("C")};
    // Saved before the selector is spawned, because it reads the choice when it is enabled.
    Game::GamePlayerPrefs::SaveInt(1, "drone");
    auto& selector = Spawn<GameObjectSelector>("Hangar", [&](GameObjectSelector& s) {
        s.m_selected = Game::PlayerPrefInt("drone", 0);
        for (GameObject* g : drones) s.m_gameObjects.emplace_back(g);
    });
    // Gives one digit per object in list order, so "010" means that only B is active.
    auto active = [&] {
        std::string s;
        for (GameObject* g : drones) s += g->activeSelf() ? '1' : '0';
        return s;
    };
    EXPECT_EQ(active(), "010") << "loaded when enabled";
    // Indexes are held to the list of three: 7 becomes 2 and shows C, and -1 becomes 0 and shows
    // A.
    selector.Select(7);
    EXPECT_EQ(active(), "001");
    selector.Select(-1);
    EXPECT_EQ(active(), "100");
    EXPECT_EQ(Game::GamePlayerPrefs::LoadInt("drone"), 1) << "saves nothing";

    // First an empty list, then a list whose one entry refers to nothing. Nothing is compared
    // here; the test passes if both calls return normally.
    selector.m_gameObjects.clear();
    selector.Select(0);
    selector.m_gameObjects.emplace_back();
    selector.Select(0);
}

}  // namespace
}  // namespace economytest
