#pragma once
// Autopilot: a player made of input. It looks at the running engine the way a person looks at the
// screen and answers with the input a person would give; it never calls a game operation, so every
// run walks the paths a real player walks.
//
// What it reads: the main camera (Camera::main) and, through it, the screen positions of the fighting
// units (their SquadUnit: alive, enemy or ally, high-value marker, kind) and of the lock-on marker
// (TargetLockedIndicator); the UI buttons with their labels, rectangles and whether a click at their
// centre would reach them (UiSystem::FindClickPoint); the level entries' lock and completion marks.
// What it writes: the drag axes "Mouse X" / "Mouse Y" (closed loop: it drags until the chosen target
// sits under the crosshair at the screen centre), presses and releases of "Fire1" in bursts while on
// target, and pointer clicks on the buttons it chooses by label.
//
// The walk through the game: "Play" in the main menu, then the level entry to play (the first one
// unlocked and not completed, else the highest unlocked, or the one asked for), "Start" on the detail
// panel, "Continue" on the objective dialogue, the mission, then "Next" after a win (optionally
// "Double Reward" first) or "Retry" after a loss ("Menu" when retrying is switched off).
//
// How it plays (choices of its own):
// - Targets: the alive enemy nearest to the crosshair, then nearest, high-value ones a little earlier,
//   the seed varying close calls. It aims at a unit's combat-target aim point and counts as on target
//   within about 0.6 world units of it on the screen. It gives a target up (and leaves it alone for a
//   few seconds) when the crosshair stops getting closer (the camera's range ends short of it), when
//   it is not under the crosshair for seconds, or when its health bar does not move while it is.
// - Turning: per axis a closed loop that learns how the view answers a drag (see AxisController) and
//   leads a target that crosses the view.
// - Firing: bursts of 0.5 to 1.2 s with short pauses while on target; never while tapping a button.
// - Missiles: for a vehicle, turret or aircraft held under the crosshair with most of its health, it
//   taps "Missile", fires while the lock-on marker sits on that target, and taps "Gun" again after two
//   shots or a second without the lock. It taps "Gun" once at the start of every mission, since the
//   weapon selection may outlive a mission.
// - Taps: after its reaction time; a screen-changing button (not "Continue" or a weapon button) is not
//   tapped twice within ten seconds, so a slow screen change never makes it skip a level. Idle for
//   twelve seconds on a screen with only "Back" to tap, it taps "Back".
// - Missions are counted by their camera (each mission scene brings a new one); wins and losses by the
//   end screen seen, once per mission.
//
// Its choices depend only on what it sees and on its seed (its own random stream: the game's global
// random source is never touched), so a run is reproducible. Fill allocates nothing once warm (its
// lists are reserved for large battles and busy screens).
#include <cstdint>
#include <memory>

#include "platform/input/InputSource.h"

namespace Game::Custom {
class SquadUnit;
}  // namespace Game::Custom

namespace app {

struct AutopilotStats {
    std::uint64_t fireShotsPressed = 0;  // presses of "Fire1"
    std::uint64_t missilePresses = 0;    // of which with the missile launcher selected
    std::uint64_t weaponSwitches = 0;    // clicks on "Gun" / "Missile" that change the weapon
    std::uint64_t clicks = 0;            // every pointer click
    std::uint64_t missionsStarted = 0;   // mission HUDs seen (a new mission scene each)
    std::uint64_t missionsWon = 0;       // win screens seen (once per mission)
    std::uint64_t missionsLost = 0;      // lose screens seen (once per mission)
    std::uint64_t retries = 0;           // clicks on "Retry"
    std::uint64_t targetsChosen = 0;     // enemies the autopilot turned towards
};

struct AutopilotOptions {
    // The level number (1 = the first) to pick on the level selection screen; 0 = the first level that
    // is unlocked and not completed, else the highest unlocked one.
    int level = 0;
    // Press "Double Reward" on the win screen (once) before "Next".
    bool doubleReward = false;
    // After a loss press "Retry" (else "Menu"); after a win press "Next" (else nothing: the run stays
    // on the win screen, for callers that play one mission).
    bool retryOnLoss = true;
    bool nextAfterWin = true;
    // Use the missile launcher on vehicles, turrets and air units while the lock marker shows a lock.
    bool useMissiles = true;
    // Seconds (real time) between a screen appearing and the autopilot acting on it; the seed adds up
    // to half of it again.
    float reactionSeconds = 0.3f;
    // Fight in missions (aim, fire, switch weapons). Off: the passive player, who walks the menus and
    // the dialogue like the others but never touches the controls of the drone.
    bool fight = true;
    // Stop giving input at all (the idle player): every frame is empty.
    bool idle = false;
};

// What the autopilot is doing, for reports and tests.
enum class AutopilotPhase : std::uint8_t { Waiting, Menu, Mission, WinScreen, LoseScreen, Dialogue };

class Autopilot final : public platform::InputSource {
public:
    explicit Autopilot(std::uint64_t seed);
    Autopilot(std::uint64_t seed, const AutopilotOptions& options);
    ~Autopilot() override;
    Autopilot(const Autopilot&) = delete;
    Autopilot& operator=(const Autopilot&) = delete;

    // Looks at the running engine (Engine::Current) and writes this frame's input.
    void Fill(platform::InputFrame& frame) override;

    const AutopilotStats& stats() const { return stats_; }
    const AutopilotOptions& options() const { return options_; }
    AutopilotOptions& options() { return options_; }
    AutopilotPhase phase() const { return phase_; }
    std::uint64_t seed() const { return seed_; }
    // The enemy being aimed at, or null.
    Game::Custom::SquadUnit* target() const;

private:
    struct Impl;
    std::uint64_t seed_;
    AutopilotOptions options_;
    AutopilotStats stats_;
    AutopilotPhase phase_ = AutopilotPhase::Waiting;
    std::unique_ptr<Impl> impl_;
};

}  // namespace app
