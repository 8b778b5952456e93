#include "app/autopilot/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "Game/Custom/SquadUnit.h"
#include "app/autopilot/AutopilotRandom.h"
#include "app/autopilot/AxisController.h"
#include "app/autopilot/Battlefield.h"
#include "app/autopilot/ScreenReader.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/InputFrame.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace app {

namespace {

using Game::Custom::SquadUnit;
using platform::Vector2;
using platform::Vector3;

constexpr double kScreenRefresh = 0.1;    // seconds between looks at the buttons
constexpr double kFieldRefresh = 0.25;    // seconds between looks at the units
constexpr double kNavigationLock = 10.0;  // a screen-changing button is not tapped twice within this
constexpr double kRepeatLock = 0.4;       // "Continue" and the weapon buttons may be tapped again after
constexpr double kGiveUpAiming = 4.0;     // seconds without getting a target under the crosshair
constexpr double kGiveUpStalled = 1.5;    // seconds off target without getting closer
constexpr float kCloser = 0.5f;           // degrees nearer that count as getting closer
constexpr double kGiveUpHitting = 6.0;    // seconds on target without its health bar moving
constexpr double kBlacklistFor = 8.0;     // seconds a given-up target is left alone
constexpr double kBackAfterIdle = 12.0;   // seconds on a screen with nothing to do before "Back"
constexpr double kSettleOnTarget = 0.08;  // seconds on target before the trigger is pulled
constexpr double kLockMemory = 1.0;       // seconds without the lock before going back to the gun
constexpr double kSwitchPause = 0.5;      // seconds between weapon switches
constexpr double kMissileSettle = 0.3;    // seconds a heavy target is held before the launcher
constexpr int kMissilesPerVisit = 2;      // launcher shots before going back to the gun
constexpr double kMissileRest = 4.0;      // seconds on the gun after that (the tube reloads)
constexpr float kTargetRadius = 0.6f;     // world units around the aim point that count as on target

float WrapDegrees(float degrees) {
    return std::remainder(degrees, 360.0f);
}

float Yaw(const Vector3& direction) {
    return std::atan2(direction.x, direction.z) * platform::kRad2Deg;
}

float Elevation(const Vector3& direction) {
    return std::asin(std::clamp(direction.y, -1.0f, 1.0f)) * platform::kRad2Deg;
}

bool IsNavigation(UiLabel label) {
    return label != UiLabel::Continue && label != UiLabel::Gun && label != UiLabel::Missile;
}

}  // namespace

struct Autopilot::Impl {
    Impl(Autopilot& autopilot, std::uint64_t seed) : owner(autopilot), random(seed) {}

    void Observe();
    void StartMission(int key);
    void StandDown(platform::InputFrame& frame);
    SquadUnit* ChooseTarget(const Vector3& eye, const Vector3& forward);
    // Aims and fires; returns the weapon button to tap, if any.
    const SeenButton* Fight(platform::InputFrame& frame, bool running);
    const SeenButton* ChooseClick();
    const SeenButton* ChooseLevelEntry() const;
    void Tap(platform::InputFrame& frame, const SeenButton* want);

    struct Hold {
        int id = 0;
        double until = 0.0;
    };

    bool Held(const Hold* list, std::size_t n, int id) const {
        for (std::size_t i = 0; i < n; ++i)
            if (list[i].id == id && list[i].until > now) return true;
        return false;
    }
    static void Put(Hold* list, std::size_t n, int id, double until) {
        std::size_t slot = 0;
        for (std::size_t i = 0; i < n; ++i) {
            if (list[i].id == id) {
                slot = i;
                break;
            }
            if (list[i].until < list[slot].until) slot = i;
        }
        list[slot] = {id, until};
    }

    Autopilot& owner;
    AutopilotRandom random;
    ScreenReader screen;
    Battlefield field;
    AxisController pan;
    AxisController tilt;

    double now = 0.0;
    double nextScreenRefresh = -1.0;
    double nextFieldRefresh = -1.0;

    // Tapping.
    Hold clickHolds[8];
    int pendingId = 0;
    double pendingSince = 0.0;
    double pendingDelay = 0.0;
    Vector2 pointer{0, 0};
    double lastAction = 0.0;
    bool levelChosen = false;

    // The mission in play (keyed by its HUD) and what was seen of it.
    int missionKey = 0;
    bool winCounted = false;
    bool lossCounted = false;
    bool doublePressed = false;
    bool weaponKnown = false;
    bool missileSelected = false;
    double lastSwitch = -1e9;
    double lockSeenAt = -1e9;
    double missileRestUntil = 0.0;
    int missileShots = 0;  // launcher presses since it was selected

    // The view.
    platform::Ref<platform::Camera> camera;
    bool hasLastView = false;
    float lastYaw = 0.0f;
    float lastElevation = 0.0f;

    // The target.
    platform::Ref<SquadUnit> target;
    float closestError = 1e9f;  // the nearest the crosshair came to the target (degrees)
    double closerAt = 0.0;      // when it last came nearer
    int trackedId = 0;          // the unit whose direction was seen last frame
    float lastTargetYaw = 0.0f;
    float lastTargetElevation = 0.0f;
    Hold blacklist[32];
    double lastOnTarget = -1e9;
    double onTargetSince = -1.0;
    double targetProgressAt = 0.0;
    float targetProgressHealth = 1.0f;
    bool onTarget = false;
    Vector3 targetScreen{0, 0, -1};
    float targetRadiusPx = 10.0f;

    // The trigger.
    bool fireHeld = false;
    double fireSince = 0.0;
    double releasedAt = -1e9;
    double burstLength = 0.0;
    double pauseLength = 0.0;
};

Autopilot::Autopilot(std::uint64_t seed) : Autopilot(seed, AutopilotOptions{}) {}

Autopilot::Autopilot(std::uint64_t seed, const AutopilotOptions& options)
    : seed_(seed), options_(options), impl_(std::make_unique<Impl>(*this, seed)) {}

Autopilot::~Autopilot() = default;

SquadUnit* Autopilot::target() const {
    return impl_->target.get();
}

void Autopilot::Fill(platform::InputFrame& frame) {
    Impl& s = *impl_;
    platform::Engine* engine = platform::Engine::Current();
    if (options_.idle || !engine) {
        phase_ = AutopilotPhase::Waiting;
        return;
    }
    s.now = engine->time().unscaledTime;
    if (s.now >= s.nextScreenRefresh) {
        s.screen.Refresh(*engine);
        s.nextScreenRefresh = s.now + kScreenRefresh;
    }
    if (s.now >= s.nextFieldRefresh) {
        s.field.Refresh(*engine);
        s.nextFieldRefresh = s.now + kFieldRefresh;
    }

    s.Observe();
    const bool fighting =
        options_.fight && (phase_ == AutopilotPhase::Mission || phase_ == AutopilotPhase::Dialogue);
    const SeenButton* weaponClick = nullptr;
    if (fighting) {
        weaponClick = s.Fight(frame, engine->time().deltaTime > 0.0f);
    } else {
        s.StandDown(frame);
    }
    const SeenButton* want = phase_ == AutopilotPhase::Mission ? weaponClick : s.ChooseClick();
    if (!want && phase_ == AutopilotPhase::Dialogue) want = weaponClick;
    s.Tap(frame, want);
}

void Autopilot::Impl::Observe() {
    Impl& s = *this;
    const SeenButton* gun = s.screen.FindActive(UiLabel::Gun);
    platform::Camera* camera = platform::Camera::main();
    const bool mission = gun || (camera && s.field.aliveEnemies() > 0);
    // A mission is keyed by its camera: every mission scene (a retry too) brings a new one.
    if (mission && camera && camera->GetInstanceID() != s.missionKey) StartMission(camera->GetInstanceID());
    if (s.screen.FindClickable(UiLabel::Next)) {
        owner.phase_ = AutopilotPhase::WinScreen;
        if (s.missionKey != 0 && !s.winCounted) {
            s.winCounted = true;
            ++owner.stats_.missionsWon;
        }
    } else if (s.screen.FindClickable(UiLabel::Retry)) {
        owner.phase_ = AutopilotPhase::LoseScreen;
        if (s.missionKey != 0 && !s.lossCounted && !s.winCounted) {
            s.lossCounted = true;
            ++owner.stats_.missionsLost;
        }
    } else if (s.screen.FindClickable(UiLabel::Continue)) {
        owner.phase_ = AutopilotPhase::Dialogue;
    } else if (mission) {
        owner.phase_ = AutopilotPhase::Mission;
    } else if (s.screen.FindClickable(UiLabel::Play) || s.screen.FindClickable(UiLabel::Start) ||
               s.screen.FindClickable(UiLabel::LevelEntry) || s.screen.FindClickable(UiLabel::Claim) ||
               s.screen.FindClickable(UiLabel::Back) || s.screen.FindClickable(UiLabel::Menu)) {
        owner.phase_ = AutopilotPhase::Menu;
    } else {
        owner.phase_ = AutopilotPhase::Waiting;
    }
    if (!s.screen.FindActive(UiLabel::LevelEntry)) s.levelChosen = false;
}

void Autopilot::Impl::StartMission(int key) {
    Impl& s = *this;
    s.missionKey = key;
    ++owner.stats_.missionsStarted;
    s.winCounted = s.lossCounted = s.doublePressed = false;
    s.weaponKnown = false;
    s.missileSelected = false;
    s.missileShots = 0;
    s.missileRestUntil = 0.0;
    s.target.reset();
    s.fireHeld = false;
    s.hasLastView = false;
    s.pan.ResetMotion();
    s.tilt.ResetMotion();
    for (auto& hold : s.blacklist) hold = {};
}

void Autopilot::Impl::StandDown(platform::InputFrame& frame) {
    Impl& s = *this;
    if (s.fireHeld) {
        s.fireHeld = false;
        s.releasedAt = s.now;
        frame.SetButton("Fire1", {false, false, true});
    }
    s.hasLastView = false;
    s.pan.ResetMotion();
    s.tilt.ResetMotion();
    s.target.reset();
    s.trackedId = 0;
}

SquadUnit* Autopilot::Impl::ChooseTarget(const Vector3& eye, const Vector3& forward) {
    Impl& s = *this;
    SquadUnit* best = nullptr;
    float bestScore = 0.0f;
    for (const auto& ref : s.field.units()) {
        SquadUnit* unit = ref.get();
        if (!unit || !Battlefield::IsEnemy(*unit) || !Battlefield::IsAlive(*unit)) continue;
        if (s.Held(s.blacklist, std::size(s.blacklist), unit->GetInstanceID())) continue;
        const Vector3 offset = Battlefield::AimPoint(*unit) - eye;
        const float distance = platform::math::Magnitude(offset);
        if (!(distance > 1e-3f)) continue;
        const float angle =
            std::acos(std::clamp(glm::dot(offset / distance, forward), -1.0f, 1.0f)) * platform::kRad2Deg;
        // Nearest to the crosshair first, then nearest; high-value targets a little earlier; the seed
        // varies the order among close calls.
        const float score =
            angle + 0.25f * distance - (unit->isHVT ? 10.0f : 0.0f) + s.random.Range(0.0f, 20.0f);
        if (!best || score < bestScore) {
            best = unit;
            bestScore = score;
        }
    }
    return best;
}

const SeenButton* Autopilot::Impl::Fight(platform::InputFrame& frame, bool running) {
    Impl& s = *this;
    platform::Camera* camera = platform::Camera::main();
    float mouseX = 0.0f;
    float mouseY = 0.0f;
    bool justPressed = false;
    bool justReleased = false;
    if (!camera || !running) {
        s.hasLastView = false;
        s.trackedId = 0;
        s.pan.ResetMotion();
        s.tilt.ResetMotion();
        s.onTarget = false;
    } else {
        if (camera != s.camera.get()) {
            s.camera = platform::Ref<platform::Camera>(camera);
            s.hasLastView = false;
        }
        const platform::Transform& view = camera->transform();
        const Vector3 eye = view.position();
        const Vector3 forward = view.forward();
        const float yaw = Yaw(forward);
        const float elevation = Elevation(forward);
        const float yawRate = s.hasLastView ? WrapDegrees(yaw - s.lastYaw) : 0.0f;
        const float elevationRate = s.hasLastView ? elevation - s.lastElevation : 0.0f;
        if (!s.hasLastView) {
            s.pan.ResetMotion();
            s.tilt.ResetMotion();
        }
        s.lastYaw = yaw;
        s.lastElevation = elevation;
        s.hasLastView = true;

        SquadUnit* unit = s.target.get();
        if (unit && !(Battlefield::IsEnemy(*unit) && Battlefield::IsAlive(*unit))) unit = nullptr;
        if (unit) {
            // Give up on a target that cannot be brought under the crosshair (out of the camera's
            // range) or that does not lose health while under it (out of reach, behind cover).
            const bool lost = s.now - std::max(s.lastOnTarget, s.targetProgressAt) > kGiveUpAiming ||
                              s.now - s.closerAt > kGiveUpStalled;
            bool stuck = false;
            if (s.onTargetSince >= 0.0 && s.now - s.targetProgressAt > kGiveUpHitting) {
                const float health = Battlefield::HealthFraction(*unit);
                stuck = !(health < s.targetProgressHealth - 1e-4f);
                s.targetProgressHealth = health;
                s.targetProgressAt = s.now;
            }
            if (lost || stuck) {
                Put(s.blacklist, std::size(s.blacklist), unit->GetInstanceID(), s.now + kBlacklistFor);
                unit = nullptr;
            }
        }
        if (!unit) {
            unit = ChooseTarget(eye, forward);
            s.target = platform::Ref<SquadUnit>(unit);
            if (unit) {
                ++owner.stats_.targetsChosen;
                s.lastOnTarget = -1e9;
                s.onTargetSince = -1.0;
                s.targetProgressAt = s.now;
                s.targetProgressHealth = Battlefield::HealthFraction(*unit);
                s.closestError = 1e9f;
                s.closerAt = s.now;
            }
        }

        s.onTarget = false;
        if (unit) {
            const Vector3 aim = Battlefield::AimPoint(*unit);
            const Vector3 offset = aim - eye;
            const float distance = platform::math::Magnitude(offset);
            const Vector3 direction = distance > 1e-4f ? offset / distance : forward;
            // How fast the target crosses the view (after the first frame on it), so the drag leads it.
            const float targetYaw = Yaw(direction);
            const float targetElevation = Elevation(direction);
            float yawLead = 0.0f;
            float elevationLead = 0.0f;
            if (s.trackedId == unit->GetInstanceID()) {
                yawLead = WrapDegrees(targetYaw - s.lastTargetYaw);
                elevationLead = targetElevation - s.lastTargetElevation;
            }
            s.trackedId = unit->GetInstanceID();
            s.lastTargetYaw = targetYaw;
            s.lastTargetElevation = targetElevation;
            const float yawError = WrapDegrees(targetYaw - yaw);
            const float elevationError = targetElevation - elevation;
            mouseX = s.pan.Command(yawError, yawRate, yawLead);
            mouseY = s.tilt.Command(elevationError, elevationRate, elevationLead);
            // Getting closer? A view held at the end of its range (or a target it cannot catch) stops
            // getting closer while still off target.
            const float error = std::max(std::fabs(yawError), std::fabs(elevationError));
            if (error < s.closestError - kCloser) {
                s.closestError = error;
                s.closerAt = s.now;
            }

            s.targetScreen = camera->WorldToScreenPoint(aim);
            const float halfHeight = 0.5f * float(platform::Screen::height());
            const float tanHalfFov = std::tan(0.5f * camera->fieldOfView() * platform::kDeg2Rad);
            const float radius = tanHalfFov > 1e-4f && distance > 1e-3f
                                     ? kTargetRadius / distance / tanHalfFov * halfHeight
                                     : halfHeight;
            s.targetRadiusPx = std::clamp(radius, 6.0f, 80.0f);
            const Vector2 centre(0.5f * float(platform::Screen::width()), halfHeight);
            const Vector2 fromCentre = Vector2(s.targetScreen.x, s.targetScreen.y) - centre;
            s.onTarget = s.targetScreen.z > 0.0f &&
                         glm::dot(fromCentre, fromCentre) <= s.targetRadiusPx * s.targetRadiusPx;
            if (s.onTarget) {
                s.lastOnTarget = s.now;
                s.closestError = 1e9f;
                s.closerAt = s.now;
                if (s.onTargetSince < 0.0) {
                    s.onTargetSince = s.now;
                    s.targetProgressAt = s.now;
                    s.targetProgressHealth = Battlefield::HealthFraction(*unit);
                }
            } else if (s.now - s.lastOnTarget > 0.15) {
                s.onTargetSince = -1.0;
            }
        } else {
            mouseX = s.pan.Brake(yawRate);
            mouseY = s.tilt.Brake(elevationRate);
        }
    }

    // The lock marker over the target, as the player reads it (the launcher's sensor shows it only
    // while the launcher is selected).
    SquadUnit* unit = s.target.get();
    if (unit && !Battlefield::IsAlive(*unit)) unit = nullptr;
    bool lockOnTarget = false;
    Vector2 marker;
    if (unit && s.targetScreen.z > 0.0f && s.field.FindLockMarker(marker)) {
        const Vector2 gap = marker - Vector2(s.targetScreen.x, s.targetScreen.y);
        const float reach = std::max(80.0f, 3.0f * s.targetRadiusPx);
        lockOnTarget = glm::dot(gap, gap) <= reach * reach;
    }
    if (lockOnTarget) s.lockSeenAt = s.now;
    const bool heavy = unit && unit->type != Game::Custom::SquadUnitType::Men;

    // The weapon: the gun; the launcher for a vehicle, turret or aircraft under the crosshair, kept
    // while it locks on and until its tube is empty (a few shots), then the gun again for a while.
    const SeenButton* weaponClick = nullptr;
    const SeenButton* gunButton = s.screen.FindClickable(UiLabel::Gun);
    const SeenButton* missileButton = s.screen.FindClickable(UiLabel::Missile);
    const bool canSwitch = s.now - s.lastSwitch > kSwitchPause;
    if (!s.weaponKnown) {
        weaponClick = gunButton;  // the selection outlives missions: start from a known one
    } else if (!s.missileSelected) {
        // Worth a missile: a heavy target held under the crosshair that still has most of its health.
        if (owner.options_.useMissiles && heavy && s.onTarget && s.now - s.onTargetSince >= kMissileSettle &&
            Battlefield::HealthFraction(*unit) > 0.5f && missileButton && canSwitch &&
            s.now >= s.missileRestUntil)
            weaponClick = missileButton;
    } else if (gunButton && canSwitch) {
        const bool noLock = s.now - std::max(s.lockSeenAt, s.lastSwitch) > kLockMemory;
        const bool spent = s.missileShots >= kMissilesPerVisit && s.now - s.releasedAt > 0.3;
        if (!heavy || noLock || spent) {
            weaponClick = gunButton;
            s.missileRestUntil = s.now + (spent || noLock ? kMissileRest : kLockMemory);
        }
    }

    // The trigger: bursts while on target; single shots of the launcher while locked.
    const bool ready = s.missileSelected ? lockOnTarget && s.onTarget
                                         : s.onTarget && s.now - s.onTargetSince >= kSettleOnTarget;
    if (s.fireHeld) {
        if (weaponClick || !running || s.now - s.lastOnTarget > 0.15 ||
            s.now - s.fireSince >= s.burstLength) {
            s.fireHeld = false;
            s.releasedAt = s.now;
            s.pauseLength = s.missileSelected ? s.random.Range(0.5f, 0.9f) : s.random.Range(0.08f, 0.25f);
            justReleased = true;
        }
    } else if (ready && running && !weaponClick && s.now - s.releasedAt >= s.pauseLength) {
        s.fireHeld = true;
        s.fireSince = s.now;
        s.burstLength = s.missileSelected ? 0.1 : s.random.Range(0.5f, 1.2f);
        justPressed = true;
        ++owner.stats_.fireShotsPressed;
        if (s.missileSelected) {
            ++s.missileShots;
            ++owner.stats_.missilePresses;
        }
    }
    frame.SetAxis("Mouse X", mouseX);
    frame.SetAxis("Mouse Y", mouseY);
    frame.SetButton("Fire1", {s.fireHeld, justPressed, justReleased});
    // Tap a weapon button only once the trigger is let go (the old weapon must not keep firing).
    return s.fireHeld || justReleased ? nullptr : weaponClick;
}

const SeenButton* Autopilot::Impl::ChooseClick() {
    Impl& s = *this;
    auto pick = [&](UiLabel label) -> const SeenButton* {
        for (const SeenButton& seen : s.screen.buttons())
            if (seen.label == label && seen.clickable &&
                !s.Held(s.clickHolds, std::size(s.clickHolds), seen.instanceId))
                return &seen;
        return nullptr;
    };
    switch (owner.phase_) {
        case AutopilotPhase::WinScreen:
            if (owner.options_.doubleReward && !s.doublePressed)
                if (const SeenButton* b = pick(UiLabel::DoubleReward)) return b;
            return owner.options_.nextAfterWin ? pick(UiLabel::Next) : nullptr;
        case AutopilotPhase::LoseScreen:
            return pick(owner.options_.retryOnLoss ? UiLabel::Retry : UiLabel::Menu);
        case AutopilotPhase::Dialogue:
            return pick(UiLabel::Continue);
        case AutopilotPhase::Menu: {
            if (!s.levelChosen) {
                if (const SeenButton* entry = ChooseLevelEntry()) return entry;
            }
            if (const SeenButton* b = pick(UiLabel::Start)) return b;
            if (s.screen.FindClickable(UiLabel::LevelEntry)) return nullptr;  // chosen; waiting for "Start"
            if (const SeenButton* b = pick(UiLabel::Play)) return b;
            if (const SeenButton* b = pick(UiLabel::Claim)) return b;
            if (s.now - s.lastAction > kBackAfterIdle) return pick(UiLabel::Back);
            return nullptr;
        }
        default:
            return nullptr;
    }
}

const SeenButton* Autopilot::Impl::ChooseLevelEntry() const {
    const Impl& s = *this;
    const SeenButton* wanted = nullptr;
    const SeenButton* open = nullptr;     // first unlocked and not completed
    const SeenButton* highest = nullptr;  // highest unlocked
    for (const SeenButton& seen : s.screen.buttons()) {
        if (seen.label != UiLabel::LevelEntry || !seen.clickable || seen.locked) continue;
        if (owner.options_.level > 0 && seen.level == owner.options_.level) wanted = &seen;
        if (!seen.completed && (!open || seen.level < open->level)) open = &seen;
        if (!highest || seen.level > highest->level) highest = &seen;
    }
    if (owner.options_.level > 0) return wanted;
    return open ? open : highest;
}

void Autopilot::Impl::Tap(platform::InputFrame& frame, const SeenButton* want) {
    Impl& s = *this;
    frame.pointer.position = s.pointer;
    if (!want) {
        s.pendingId = 0;
        return;
    }
    const bool weapon = want->label == UiLabel::Gun || want->label == UiLabel::Missile;
    if (want->instanceId != s.pendingId) {
        s.pendingId = want->instanceId;
        s.pendingSince = s.now;
        const float reaction = std::max(0.0f, owner.options_.reactionSeconds) * (weapon ? 0.3f : 1.0f);
        s.pendingDelay = reaction * (1.0f + 0.5f * s.random.Unit());
    }
    if (s.now - s.pendingSince < s.pendingDelay) return;
    SeenButton button = *want;
    if (!ScreenReader::IsClickable(button)) return;
    frame.pointer.position = button.point;
    frame.pointer.key = {false, true, true};
    s.pointer = button.point;
    s.pendingId = 0;
    s.lastAction = s.now;
    ++owner.stats_.clicks;
    Put(s.clickHolds, std::size(s.clickHolds), button.instanceId,
        s.now + (IsNavigation(button.label) ? kNavigationLock : kRepeatLock));
    switch (button.label) {
        case UiLabel::Retry:
            ++owner.stats_.retries;
            break;
        case UiLabel::LevelEntry:
            s.levelChosen = true;
            break;
        case UiLabel::DoubleReward:
            s.doublePressed = true;
            break;
        case UiLabel::Gun:
        case UiLabel::Missile: {
            const bool missile = button.label == UiLabel::Missile;
            if (s.weaponKnown && missile != s.missileSelected) ++owner.stats_.weaponSwitches;
            s.weaponKnown = true;
            s.missileSelected = missile;
            s.missileShots = 0;
            s.lastSwitch = s.now;
            break;
        }
        default:
            break;
    }
}

}  // namespace app
