// The autopilot at the drone camera: it drags "Mouse X" / "Mouse Y" until the enemy it chose sits
// under the crosshair, whatever the authored aim speed and smoothing; the camera's tilt and pan stay
// within their ranges; an enemy out of the camera's reach is given up; it fires only on target; and
// the same seed gives the same input frame by frame.
#include <cmath>

#include "Game/Combat/CombatTarget.h"
#include "Game/Combat/Health.h"
#include "Game/Custom/DroneCameraController.h"
#include "Game/Custom/SquadUnit.h"
#include "Game/Custom/TargetLockedIndicator.h"
#include "Game/UI/IndicatorUI.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/app/autopilot/AutopilotFixture.h"

namespace {

using Game::Custom::DroneCameraController;
using Game::Custom::SquadUnit;

constexpr const char* kRoot = "tests/fixtures/autopilot";

// Pixels between the crosshair (the screen centre) and a unit's aim point; large when behind.
float PixelsOffCentre(const SquadUnit& unit) {
    const platform::Camera* camera = platform::Camera::main();
    if (!camera) return 1e9f;
    const auto* target = unit.gameObject().GetComponentInChildren<Game::Combat::CombatTarget>();
    const platform::Vector3 s =
        camera->WorldToScreenPoint(target ? target->position() : unit.transform().position());
    if (s.z <= 0.0f) return 1e9f;
    const float dx = s.x - 0.5f * float(platform::Screen::width());
    const float dy = s.y - 0.5f * float(platform::Screen::height());
    return std::sqrt(dx * dx + dy * dy);
}

SquadUnit* FindUnit(platform::Engine& engine, const char* name) {
    std::vector<SquadUnit*> units;
    engine.FindObjectsOfType(units);
    for (SquadUnit* u : units)
        if (u->gameObject().name() == name) return u;
    return nullptr;
}

void Kill(SquadUnit& unit) {
    unit.health->Damage(1e6f);
}

class AimTest : public autopilot_test::AutopilotTest {
protected:
    void SetUp() override {
        ASSERT_NE(LoadFixture(kRoot, 0), nullptr);
        controller = engine().FindObjectOfType<DroneCameraController>();
        ASSERT_NE(controller, nullptr);
    }

    // Steps until the autopilot's target is within `pixels` of the centre; returns the frames taken.
    int StepUntilOnTarget(int maxFrames, float pixels = 6.0f) {
        for (int i = 0; i < maxFrames; ++i) {
            Step();
            CheckRanges();
            if (const SquadUnit* t = autopilot->target(); t && PixelsOffCentre(*t) <= pixels) return i + 1;
        }
        return maxFrames + 1;
    }

    void CheckRanges() {
        ASSERT_TRUE(std::isfinite(controller->tilt) && std::isfinite(controller->pan));
        EXPECT_GE(controller->tilt, -30.0f);
        EXPECT_LE(controller->tilt, 60.0f);
        EXPECT_GE(controller->pan, -100.0f);
        EXPECT_LE(controller->pan, 100.0f);
    }

    DroneCameraController* controller = nullptr;
};

struct AimCase {
    float aimSpeed;
    float smoothing;  // speed of the tilt and pan smoothing
};

class AimTurnsOntoTargets : public AimTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(AimTurnsOntoTargets, EveryEnemyInReachInTurn) {
    controller->aimSpeed = GetParam().aimSpeed;
    controller->tiltSpeed.m_speed = GetParam().smoothing;
    controller->panSpeed.m_speed = GetParam().smoothing;
    // The three enemies in front, one after the other: each is brought under the crosshair within
    // three seconds, then killed, and the next one is chosen.
    for (int n = 0; n < 3; ++n) {
        const int frames = StepUntilOnTarget(180);
        ASSERT_LE(frames, 180) << "enemy " << n;
        SquadUnit* t = autopilot->target();
        ASSERT_NE(t, nullptr);
        EXPECT_NE(t->gameObject().name(), "Enemy Behind");
        EXPECT_FALSE(t->isPlayerSquad);
        // It stays there while nothing moves.
        Step(30);
        EXPECT_EQ(autopilot->target(), t);
        EXPECT_LE(PixelsOffCentre(*t), 12.0f);
        Kill(*t);
        Step();
    }
    EXPECT_GE(autopilot->stats().targetsChosen, 3u);
    EXPECT_EQ(autopilot->stats().clicks, 0u);
}

INSTANTIATE_TEST_SUITE_P(Controls, AimTurnsOntoTargets,
                         ::testing::Values(AimCase{0.5f, 50.0f}, AimCase{0.25f, 50.0f}, AimCase{1.0f, 5.0f},
                                           AimCase{0.5f, 12.0f}));

TEST_F(AimTest, AnEnemyOutOfTheCamerasReachIsGivenUpAndNeverFiredAt) {
    for (const char* name : {"Enemy Right", "Enemy Left", "Enemy Near"}) Kill(*FindUnit(engine(), name));
    SquadUnit* behind = FindUnit(engine(), "Enemy Behind");
    Step(30);
    ASSERT_EQ(autopilot->target(), behind);
    // The pan range stops the view short of it: after a few seconds the autopilot lets it be and
    // comes back to it only after a while; the view never leaves its ranges meanwhile.
    int without = 0;
    for (int i = 0; i < 60 * 12; ++i) {
        Step();
        CheckRanges();
        if (!autopilot->target()) ++without;
    }
    EXPECT_GT(without, 60);
    EXPECT_EQ(autopilot->stats().fireShotsPressed, 0u);
    for (const auto& f : probe->frames) ASSERT_FALSE(f.fireHeld);
}

TEST_F(AimTest, FiresOnlyOnTarget) {
    // The probe records what was written; the check looks at the view the autopilot looked at.
    int presses = 0;
    for (int i = 0; i < 60 * 6; ++i) {
        const SquadUnit* before = autopilot->target();
        const float off = before ? PixelsOffCentre(*before) : 1e9f;
        Step();
        const auto& f = probe->frames.back();
        if (f.firePressed) {
            ++presses;
            ASSERT_NE(before, nullptr);
            EXPECT_LE(off, 40.0f) << "frame " << i;
        }
        if (f.fireHeld) {
            EXPECT_LE(off, 120.0f) << "frame " << i;
        }
        if (i == 60 * 3) Kill(*const_cast<SquadUnit*>(autopilot->target()));
    }
    EXPECT_GE(presses, 2);
    EXPECT_EQ(std::uint64_t(presses), autopilot->stats().fireShotsPressed);
}

// A HUD for the aiming ground: the weapon buttons "Gun" and "Missile" (bottom right, recording 0 and
// 1) and a lock marker held on `locked` (as the launcher's sensor would show it).
autopilot_test::ClickLog& MakeHud(AimTest& test, platform::Transform& locked) {
    using namespace platform;
    GameObject& canvas = test.CreateObject("HUD");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    auto& log = test.CreateObject("Log").AddComponent<autopilot_test::ClickLog>();
    const char* labels[] = {"Gun", "Missile"};
    for (int i = 0; i < 2; ++i) {
        GameObject& b = test.CreateObject(labels[i], &canvas.transform());
        auto& rect = b.AddComponent<RectTransform>();
        rect.sizeDelta({160, 60});
        rect.anchoredPosition({400.0f + 180.0f * float(i), -300.0f});
        b.AddComponent<Image>();
        auto& button = b.AddComponent<Button>();
        button.onClick().AddListener([&log, i] { log.Record(i); });
        GameObject& label = test.CreateObject("Label", &b.transform());
        label.AddComponent<RectTransform>();
        label.AddComponent<Text>().text(labels[i]);
    }
    GameObject& marker = test.CreateObject("Lock Marker", &canvas.transform());
    marker.AddComponent<RectTransform>().sizeDelta({40, 40});
    auto& indicator = marker.AddComponent<Game::UI::IndicatorUI>();
    indicator._pointer.ForceSet(Ref<RectTransform>(marker.GetComponent<RectTransform>()));
    indicator.SetTarget(&locked);
    // No locker and no pool: the marker stays exactly as given here.
    GameObject& holder = test.CreateObject("Lock");
    holder.SetActive(false);
    auto& lock = holder.AddComponent<Game::Custom::TargetLockedIndicator>();
    lock.authorOnEnable = false;
    lock.indicator = Ref<Game::UI::IndicatorUI>(&indicator);
    holder.SetActive(true);
    return log;
}

TEST_F(AimTest, AHeavyTargetHeldUnderTheCrosshairGetsTheLauncherThenTheGunAgain) {
    for (const char* name : {"Enemy Right", "Enemy Left", "Enemy Behind"}) Kill(*FindUnit(engine(), name));
    SquadUnit* turret = FindUnit(engine(), "Enemy Near");
    autopilot_test::ClickLog& log = MakeHud(*this, turret->transform());
    StepSeconds(6.0);
    // First the gun, to start from a known weapon; then the launcher for the turret (two shots
    // while it shows the lock), then the gun again while the tube reloads.
    ASSERT_GE(log.values.size(), 3u);
    EXPECT_EQ(log.values[0], 0);
    EXPECT_EQ(log.values[1], 1);
    EXPECT_EQ(log.values[2], 0);
    const auto& stats = autopilot->stats();
    EXPECT_EQ(stats.missilePresses, 2u);
    EXPECT_GE(stats.weaponSwitches, 2u);
    EXPECT_GT(stats.fireShotsPressed, stats.missilePresses);
    // The trigger is never held while a weapon button is tapped.
    for (const auto& f : probe->frames) EXPECT_FALSE(f.clicked && f.fireHeld);
}

TEST_F(AimTest, FillAllocatesNothingOnceWarm) {
    Step(120);
    probe->record = false;
    probe->countAllocations = true;
    Step(240);
    EXPECT_EQ(probe->fillAllocations, 0u);
}

// Runs the aiming ground for `frames` with `seed` and returns what the autopilot wrote.
std::vector<autopilot_test::FrameInput> Play(std::uint64_t seed, int frames) {
    struct Run : autopilot_test::AutopilotTest {
        explicit Run(std::uint64_t s) : AutopilotTest(s) {}
        using AutopilotTest::autopilot;
        using AutopilotTest::LoadFixture;
        using AutopilotTest::probe;
        void TestBody() override {}
    } run(seed);
    EXPECT_NE(run.LoadFixture(kRoot, 0), nullptr);
    for (int i = 0; i < frames; ++i) {
        run.Step();
        // Kills on a clock, so the target order matters.
        SquadUnit* t = run.autopilot->target();
        if (i % 90 == 89 && t) Kill(*t);
    }
    return run.probe->frames;
}

TEST(AutopilotDeterminism, TheSameSeedGivesTheSameInput) {
    const auto a = Play(7, 400);
    const auto b = Play(7, 400);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], b[i]) << "frame " << i;
    // Other seeds choose differently somewhere.
    bool differs = false;
    for (std::uint64_t seed : {8u, 9u, 10u}) differs = differs || Play(seed, 400) != a;
    EXPECT_TRUE(differs);
}

}  // namespace
