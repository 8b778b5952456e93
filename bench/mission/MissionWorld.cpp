/*
 * Runs the real mission scene without a window, for benchmarks that need a battle of a chosen
 * size. The constructor sets up the engine with its own clock, input and preferences and a fixed
 * random seed; Load then brings in a scene. StartBattle goes on from there: it clicks through the
 * opening dialogue, adds units up to the wanted number and attaches the shot and hit counters.
 * Step plays one frame of fixed length, also while the dialogue is being dismissed. Failures leave
 * their reason in error_.
 */
#include "bench/mission/MissionWorld.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "EngineSystems.h"
#include "Game/AI/AIFollower.h"
#include "Game/Combat/Health.h"
#include "Game/Custom/SquadCommander.h"
#include "Game/Custom/SquadUnit.h"
#include "Game/ObjectPoolingSystem/PoolSO.h"
#include "Game/UI/IndicatorUIBase.h"
#include "Game/WeaponSystem/ShootingWeapon.h"
#include "ProjectSettings.h"
#include "RegisterTypes.h"
#include "platform/content/Instantiate.h"
#include "platform/content/SceneManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace bench::mission {

namespace {

using Game::Custom::SquadUnit;
using platform::GameObject;
using platform::Vector3;

// FillUp tells the kinds apart by comparing these pointers, not the text, so kEnemyMix has to be
// built from these same constants.
constexpr const char* kAlly = "templates/mission/units/AllySoldier.template.json";
constexpr const char* kSoldier = "templates/mission/units/EnemySoldier.template.json";
constexpr const char* kTurret = "templates/mission/units/EnemyTurret.template.json";
constexpr const char* kVehicle = "templates/mission/units/EnemyVehicle.template.json";
constexpr const char* kAircraft = "templates/mission/units/EnemyAircraft.template.json";
// The enemies added, in turn: mostly soldiers, as in the levels.
constexpr std::array<const char*, 10> kEnemyMix = {kSoldier, kSoldier, kVehicle,  kSoldier, kTurret,
                                                   kSoldier, kSoldier, kAircraft, kSoldier, kVehicle};
constexpr float kAircraftAltitude = 14.0f;
// Fighting units of level 1, which the content's pools are sized for.
constexpr int kLevelUnits = 13;

constexpr const char* kPools[] = {
    "assets/hud/AllyIndicators.asset.json",        "assets/hud/EnemyIndicators.asset.json",
    "assets/hud/HvtIndicators.asset.json",         "assets/mission/pools/AllyBlasts.asset.json",
    "assets/mission/pools/AllyShells.asset.json",  "assets/mission/pools/EnemyBlasts.asset.json",
    "assets/mission/pools/EnemyShells.asset.json", "assets/mission/pools/Sparks.asset.json",
};

std::vector<SquadUnit*> Units(const platform::Engine& engine) {
    std::vector<SquadUnit*> units;
    engine.FindObjectsOfType(units);
    return units;
}

// An active, interactable button labelled "Continue", or null.
platform::Button* ContinueButton(const platform::Engine& engine) {
    std::vector<platform::Button*> buttons;
    engine.FindObjectsOfType(buttons);
    for (platform::Button* b : buttons) {
        if (!b->isActiveAndEnabled() || !b->interactable()) continue;
        const auto* label = b->gameObject().GetComponentInChildren<platform::Text>();
        if (label && label->text() == "Continue") return b;
    }
    return nullptr;
}

// A walkable spot on the mesh within `reach` of `p`, not closer than `spacing` to any taken spot.
bool FreeSpot(Vector3& p, float reach, float spacing, const std::vector<Vector3>& taken) {
    auto hit = platform::NavMesh::SamplePosition(p, reach, platform::NavMesh::AllAreas);
    if (!hit) return false;
    for (const Vector3& t : taken) {
        const float dx = t.x - hit->position.x, dz = t.z - hit->position.z;
        if (dx * dx + dz * dz < spacing * spacing) return false;
    }
    p = hit->position;
    return true;
}

}  // namespace

std::filesystem::path ContentRoot() {
    const char* source = std::getenv("DS_SOURCE_DIR");
    return std::filesystem::path(source ? source : DS_SOURCE_DIR) / "content";
}

MissionWorld::MissionWorld(const platform::NavMeshBakeOptions& bakes) {
    platform::Log::Stderr().minimum(platform::LogLevel::Error);
    app::RegisterAllTypes();
    engine_ = std::make_unique<platform::Engine>(&clock_);
    platform::Random::InitState(1);
    app::InstallEngineSystems(*engine_, 1);
    prefs_ = std::make_unique<platform::PrefsStore>();
    platform::PlayerPrefs::Install(prefs_.get());
    platform::InputSystem::Install(*engine_).SetSource(&input_);
    navigation_ = engine_->GetSystem<platform::NavigationSystem>();
    navigation_->bakes(bakes);
    scenes_ = &platform::SceneManager::Install(*engine_, ContentRoot());
    if (!app::LoadProjectSettings(scenes_->database())) error_ = "the project settings do not load";
}

MissionWorld::~MissionWorld() {
    // The engine goes first, while the preferences, clock and input it was given still exist. The
    // store is then uninstalled before prefs_ frees it.
    engine_.reset();
    platform::PlayerPrefs::Install(nullptr);
}

// Raises the pool limits in proportion to the battle and never lowers them. For 60 units the
// factor is 60 / 13, about 4.6, so a limit of 10 becomes 47. StartBattle calls this before Load,
// so the scene loads with the new limits.
void MissionWorld::ScalePoolsFor(int units) {
    const double factor = std::max(1.0, double(units) / kLevelUnits);
    for (const char* path : kPools) {
        auto* pool = scenes_->database().LoadAsset<Game::ObjectPoolingSystem::PoolSO>(path);
        if (pool) pool->m_maxAmount = static_cast<std::int32_t>(std::ceil(pool->m_maxAmount * factor));
    }
}

bool MissionWorld::Load(int sceneIndex) {
    // An earlier error, such as settings that did not load in the constructor, rules out any later
    // load.
    if (!error_.empty()) return false;
    if (!scenes_->LoadScene(sceneIndex)) {
        error_ = "scene " + std::to_string(sceneIndex) + " does not load";
        return false;
    }
    return true;
}

// Presses each Continue button as it appears and succeeds on the 30th frame counted without one
// while game time runs. A new button restarts the count; a paused frame without a button neither
// adds to it nor resets it. With maxFrames below 30 it cannot succeed.
bool MissionWorld::StartMission(int maxFrames) {
    int quiet = 0;
    for (int i = 0; i < maxFrames; ++i) {
        if (platform::Button* next = ContinueButton(*engine_)) {
            next->Press();
            quiet = 0;
        } else if (platform::Time::timeScale() > 0.0f && ++quiet >= 30) {
            return true;
        }
        Step();
    }
    error_ = "the mission does not start (the objective dialogue stays open)";
    return false;
}

int MissionWorld::FillUp(int total) {
    std::vector<SquadUnit*> units = Units(*engine_);
    SquadUnit* firstAlly = nullptr;
    SquadUnit* firstEnemy = nullptr;
    std::vector<Vector3> taken;
    // The box starts inside out, so that the first ground enemy sets both corners. If none is
    // found, min.x stays above max.x, which the check below relies on.
    Vector3 allyCentre(0), enemyMin(1e9f), enemyMax(-1e9f);
    int allies = 0, enemies = 0;
    for (SquadUnit* u : units) {
        const Vector3 p = u->transform().position();
        taken.push_back(p);
        if (u->isPlayerSquad) {
            if (!firstAlly) firstAlly = u;
            allyCentre += p;
            ++allies;
        } else {
            if (!firstEnemy) firstEnemy = u;
            // Leaves out enemies in the air, whose height would lift the centre of the box. One at
            // 14 among soldiers at 0 would put it at 7, where a mesh search with a reach of 0.8
            // finds no ground.
            if (p.y < 2.0f) {
                enemyMin = glm::min(enemyMin, p);
                enemyMax = glm::max(enemyMax, p);
            }
            ++enemies;
        }
    }
    if (!firstAlly || !firstEnemy || enemyMin.x > enemyMax.x) {
        error_ = "the level has no squad or no enemies on the ground";
        return int(units.size());
    }
    allyCentre /= float(allies);
    platform::AssetDatabase& db = scenes_->database();
    auto* squadCommander = firstAlly->GetComponent<Game::Custom::SquadCommander>();
    platform::Transform* squad = firstAlly->transform().parent();
    platform::Transform* hostiles = firstEnemy->transform().parent();

    // A third of the units are ours, as in the levels.
    const int wantAllies = std::max(allies, total / 3);
    int count = int(units.size());
    float behind = 2.0f;
    // Rows of six behind the squad's centre: columns lie from -4.0 to +4.0 in x, and the rows
    // start 2.0 back, then 3.8, 5.6 and so on. A refused spot still uses up a k, so the limit of
    // 10 * total ends the search on cramped ground.
    for (int k = 0; allies < wantAllies && count < total && k < 10 * total; ++k) {
        const int column = k % 6;
        if (column == 0 && k > 0) behind += 1.8f;
        Vector3 p(allyCentre.x + (float(column) - 2.5f) * 1.6f, allyCentre.y, allyCentre.z - behind);
        if (!FreeSpot(p, 1.0f, 1.2f, taken)) continue;
        GameObject* templ = db.LoadTemplate(kAlly);
        if (!templ) break;
        GameObject& unit = platform::Instantiate(*templ, p, platform::math::Euler({0, 0, 0}), squad);
        if (auto* c = unit.GetComponent<Game::Custom::SquadCommander>(); c && squadCommander)
            c->path = squadCommander->path;
        if (auto* f = unit.GetComponent<Game::AI::AIFollower>())
            f->_offSet.value(Vector3(std::clamp(p.x - allyCentre.x, -6.0f, 6.0f), 0, 0));
        taken.push_back(p);
        ++allies;
        ++count;
    }

    // Enemies on a grid over their ground, widening ring by ring.
    const Vector3 centre = (enemyMin + enemyMax) * 0.5f;
    const float step = 2.4f;
    const platform::Quaternion facingSouth = platform::math::Euler({0, 180, 0});
    std::size_t next = 0;
    // Ring 0 is the centre cell and ring r the 8 * r cells around the square before it. Forty
    // rings offer 6241 cells, up to 93.6 from the centre along each axis; if they run out, fewer
    // than `total` units are returned.
    for (int ring = 0; count < total && ring < 40; ++ring) {
        for (int gx = -ring; gx <= ring && count < total; ++gx) {
            for (int gz = -ring; gz <= ring && count < total; ++gz) {
                if (std::max(std::abs(gx), std::abs(gz)) != ring) continue;
                Vector3 p(centre.x + float(gx) * step, centre.y, centre.z + float(gz) * step);
                const char* kind = kEnemyMix[next % kEnemyMix.size()];
                // Vehicles and turrets ask for more room than the 2.4 grid step, so a unit
                // standing exactly on the next cell rules this one out.
                if (!FreeSpot(p, 0.8f, kind == kVehicle || kind == kTurret ? 3.0f : 1.6f, taken)) continue;
                GameObject* templ = db.LoadTemplate(kind);
                if (!templ) return count;
                // Advances only once a spot and a template are found, so a refused cell does not
                // drop a kind from the mix; the next cell tries the same one.
                ++next;
                taken.push_back(p);
                // Raised only now, because the spot had to be found and reserved on the ground.
                if (kind == kAircraft) p.y += kAircraftAltitude;
                GameObject& unit = platform::Instantiate(*templ, p, facingSouth, hostiles);
                if (kind == kVehicle)
                    if (auto* c = unit.GetComponent<Game::Custom::SquadCommander>()) {
                        // Holds its post: a one-point path where it stands.
                        GameObject& post = engine_->CreateGameObject("Post", hostiles);
                        post.transform().position(p);
                        c->path = {platform::Ref<platform::Transform>(&post.transform())};
                    }
                ++count;
            }
        }
    }
    return count;
}

// Returns the number of units reached, or -1 if the scene does not load or the mission does not
// start. The counters come last because they attach only to objects that exist by then, including
// the units FillUp adds.
int MissionWorld::StartBattle(int units) {
    ScalePoolsFor(units);
    if (!Load() || !StartMission()) return -1;
    const int reached = FillUp(units);
    MakeImmortalAndFire();
    return reached;
}

void MissionWorld::MakeImmortalAndFire() {
    std::vector<Game::Combat::Health*> healths;
    engine_->FindObjectsOfType(healths);
    for (Game::Combat::Health* h : healths) {
        // Comes before the listener is added, so this call cannot count as a hit.
        h->Damage(-1e9f);
        h->onDamaged.AddListener([this](float) { ++hits_; });
    }
    std::vector<Game::WeaponSystem::ShootingWeapon*> weapons;
    engine_->FindObjectsOfType(weapons, true);
    for (Game::WeaponSystem::ShootingWeapon* w : weapons) w->onFired.AddListener([this] { ++shots_; });
    // Set once and not released here, as Step leaves the input alone.
    input_.Press("Fire1");
    input_.SetAxis("Mouse X", 0.15f);
}

// The clock moves first, so the engine's frame sees the new time. Waiting for background work
// keeps what a frame contains from depending on how fast that work runs.
void MissionWorld::Step() {
    clock_.Advance(kFrame);
    scenes_->WaitForBackgroundWork();
    engine_->Step();
}

int MissionWorld::indicatorCount() const {
    std::vector<Game::UI::IndicatorUIBase*> indicators;
    engine_->FindObjectsOfType(indicators);
    return int(indicators.size());
}

int MissionWorld::movingAgentCount() const {
    std::vector<platform::NavMeshAgent*> agents;
    engine_->FindObjectsOfType(agents);
    return int(std::count_if(agents.begin(), agents.end(), [](const platform::NavMeshAgent* a) {
        return glm::length(a->velocity()) > 0.1f;
    }));
}

int MissionWorld::unitCount() const {
    return int(Units(*engine_).size());
}

}  // namespace bench::mission
