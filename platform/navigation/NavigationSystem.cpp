/*
 * Keeps one navigation mesh and one crowd in step with the loaded scenes and moves the registered
 * agents on them. Most changes only set a dirty flag, which EnsureBuilt turns into one rebuild at
 * frame start, after Update or before a query. A rebuild gathers geometry, obtains a mesh and
 * makes a new crowd on it, in which every agent is placed again. In each frame, positions changed
 * in code go to the crowd first; then the crowd steps and its positions are written back to the
 * transforms.
 */
#include "platform/navigation/NavigationSystem.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshBuildCache.h"
#include "platform/navigation/NavMeshSettings.h"
#include "platform/navigation/NavMeshSourceMesh.h"
#include "platform/navigation/internal/ColliderGeometry.h"

namespace platform {

namespace {
constexpr int kInitialCrowdCapacity = 128;
// Below this horizontal speed an agent keeps its facing.
constexpr float kTurnMinSpeed = 0.1f;
}  // namespace

NavigationSystem::NavigationSystem() {
    agents_.reserve(kInitialCrowdCapacity);
}
NavigationSystem::~NavigationSystem() = default;

NavigationSystem* NavigationSystem::Current() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetSystem<NavigationSystem>() : nullptr;
}

void NavigationSystem::defaultSettings(const NavMeshBuildSettings& settings) {
    defaults_ = settings;
    dirty_ = true;
}

int NavigationSystem::AddGeometrySource(GeometrySource source) {
    sources_.emplace_back(nextSourceId_, std::move(source));
    dirty_ = true;
    // Ids count up from 1 and are not handed out again after a removal, so an old id cannot remove
    // a newer source.
    return nextSourceId_++;
}

void NavigationSystem::RemoveGeometrySource(int id) {
    std::erase_if(sources_, [id](const auto& s) { return s.first == id; });
    dirty_ = true;
}

// ---- building ----

NavMeshBuildSettings NavigationSystem::Gather(NavMeshGeometry& geometry) {
    const NavMeshSettings* chosen = nullptr;
    if (Engine* engine = Engine::Current()) {
        // Objects of a scene that is being unloaded can still turn up in the walk; their scene's
        // handle keeps them out of the new mesh.
        auto unloading = [this](const Scene* scene) {
            return scene && std::find(unloadingScenes_.begin(), unloadingScenes_.end(), scene->handle()) !=
                                unloadingScenes_.end();
        };
        detail::ColliderScratch scratch;
        engine->VisitLoadedObjects(false, [&](GameObject& object) {
            if (unloading(object.scene())) return true;
            for (std::size_t i = 0; i < object.componentCount(); ++i) {
                const Component& c = object.componentAt(i);
                // A component waiting to be destroyed is still listed on its object, but must not
                // shape the mesh.
                if (c.destroyRequested()) continue;
                if (auto* s = dynamic_cast<const NavMeshSettings*>(&c)) {
                    // The walk goes on after a match, so the first enabled one in visiting order
                    // wins and later ones are ignored.
                    if (!chosen && s->enabled()) chosen = s;
                } else if (auto* m = dynamic_cast<const NavMeshSourceMesh*>(&c)) {
                    // Tested before the static mark, so a source mesh counts on an object that is
                    // not navigation-static.
                    if (m->enabled()) m->AppendTo(geometry);
                } else if (object.isNavigationStatic()) {
                    detail::AppendColliderGeometry(c, geometry, scratch);
                }
            }
            return true;
        });
        // Scenes that have finished unloading no longer need excluding.
        std::erase_if(unloadingScenes_, [engine](int handle) {
            for (std::size_t i = 0; i < engine->sceneCount(); ++i)
                if (engine->sceneAt(i).handle() == handle) return false;
            return true;
        });
    }
    // Runs outside the engine check, so sources added in code contribute even when there is no
    // current engine.
    for (auto& [id, source] : sources_) source(geometry);
    return chosen ? chosen->settings() : defaults_;
}

bool NavigationSystem::Rebuild() {
    // Cleared before gathering: a geometry source that asks for a rebuild while it runs sets the
    // flag again, and the next EnsureBuilt honours it.
    dirty_ = false;
    geometry_.Clear();
    const NavMeshBuildSettings settings = Gather(geometry_);
    builtWith_ = settings;

    // The crowd was made on the old mesh, so it goes before mesh_ is replaced. Its agent ids mean
    // nothing in a later crowd and are cleared with it.
    crowd_.reset();
    for (AgentRecord& r : agents_) r.id = {};
    mesh_ = NavMeshBuildCache::Global().Obtain(geometry_, settings, &report_, bakes_);
    ++buildCount_;
    // Empty geometry is passed over in silence, so a scene without navigation logs no warning.
    if (!geometry_.empty() && (!report_.built || !report_.message.empty()))
        Log::Warning(fmt::format("Navigation mesh: {}", report_.message));
    // Without a mesh there is no crowd either: agents keep invalid ids, and queries report failure
    // until a later build succeeds.
    if (!mesh_) return false;

    // Room for every registered agent, so placing them does not have to grow the crowd: 40 agents
    // get 128 places, 200 agents get 200.
    MakeCrowd(std::max<int>(kInitialCrowdCapacity, static_cast<int>(agents_.size())));
    return true;
}

bool NavigationSystem::BakeCurrentMesh(const std::filesystem::path& directory, std::string* error) {
    EnsureBuilt();
    // geometry_ and builtWith_ still hold the input of the last build, which is what gets baked.
    if (buildCount_ == 0 || geometry_.empty()) {
        if (error) *error = "no navigation mesh has been built from geometry";
        return false;
    }
    return NavMeshBuildCache::Global().Bake(geometry_, builtWith_, directory, error);
}

// Replaces the crowd with one of the given capacity and places all agents again. Needs mesh_ to be
// set. The largest agent radius passed on is at least 1, so a mesh built for radius 0.5 still
// passes 1.
void NavigationSystem::MakeCrowd(int capacity) {
    crowd_.reset();
    for (AgentRecord& r : agents_) r.id = {};
    crowd_ = std::make_unique<NavCrowd>(*mesh_, capacity, std::max(mesh_->settings().agentRadius, 1.0f));
    for (AgentRecord& r : agents_) Place(r);
}

void NavigationSystem::Place(AgentRecord& record) {
    NavMeshAgent* agent = record.agent.get();
    if (!agent || !crowd_) return;
    // With 128 places taken, agent 129 leads to a crowd of 256. Its record is already in agents_,
    // so MakeCrowd places it with the others, and nothing is left to do here.
    if (crowd_->full()) {
        // Growing remakes the crowd and places every agent again, this one included.
        MakeCrowd(crowd_->capacity() * 2);
        return;
    }
    Transform& t = agent->transform();
    // The transform sits baseOffset_ above the agent's point on the mesh: at height 2 with an
    // offset of 0.5, the crowd is given 1.5. WriteTransform adds the offset back.
    record.id = crowd_->Add(t.position() - Vector3(0, agent->baseOffset_, 0), agent->params());
    if (!record.id.valid()) {
        record.written = t.position();  // tried here; tried again once the object is moved
        return;
    }
    crowd_->SetStopped(record.id, agent->isStopped_);
    // A time step of 0 moves the transform to the crowd's position without turning it.
    WriteTransform(record, *agent, 0.0f);
    if (agent->hasDestination_) crowd_->SetDestination(record.id, agent->destination_);
}

void NavigationSystem::WriteTransform(AgentRecord& record, NavMeshAgent& agent, float deltaTime) {
    Transform& t = agent.transform();
    const Vector3 target = crowd_->position(record.id) + Vector3(0, agent.baseOffset_, 0);
    // Writes when the crowd has moved the agent or when something else has moved the transform; an
    // agent at rest costs no transform write.
    if (target != record.written || t.position() != record.written) {
        t.position(target);
        record.written = t.position();  // read back: a parent's transform may round it
    }
    if (deltaTime <= 0.0f || agent.angularSpeed_ <= 0.0f) return;
    Vector3 v = crowd_->velocity(record.id);
    // Only the horizontal direction counts, so an agent on a slope is not tilted by its climb.
    v.y = 0.0f;
    // Compares squares to avoid a root: velocity (0.06, 0, 0.06) gives 0.0072, below 0.01, so the
    // facing stays. This also keeps a zero vector out of LookRotation.
    if (math::SqrMagnitude(v) < kTurnMinSpeed * kTurnMinSpeed) return;
    const Quaternion facing = math::LookRotation(v);
    const Quaternion now = t.rotation();
    // The turn per frame is capped: an angular speed of 120 with a step of 0.02 turns by at most
    // 2.4.
    if (math::Angle(now, facing) > 1e-3f)
        t.rotation(math::RotateTowards(now, facing, agent.angularSpeed_ * deltaTime));
}

// ---- queries ----

bool NavigationSystem::CalculatePath(const Vector3& from, const Vector3& to, int areaMask,
                                     NavMeshPath& path) {
    EnsureBuilt();
    if (!mesh_) {
        // Removes the corners of an earlier query, so a reused path does not show an old route.
        path.ClearCorners();
        return false;
    }
    return mesh_->CalculatePath(from, to, areaMask, path);
}

std::optional<NavMeshHit> NavigationSystem::SamplePosition(const Vector3& position, float maxDistance,
                                                           int areaMask) {
    EnsureBuilt();
    if (!mesh_) return std::nullopt;
    return mesh_->SamplePosition(position, maxDistance, areaMask);
}

// ---- player loop ----

void NavigationSystem::OnFrameStart() {
    EnsureBuilt();
}

void NavigationSystem::OnAfterUpdate() {
    // Catches rebuilds asked for during this frame's Update, so agents do not step on an outdated
    // mesh.
    EnsureBuilt();
    if (!crowd_) return;
    const float dt = Time::deltaTime();
    for (AgentRecord& r : agents_) {
        NavMeshAgent* agent = r.agent.get();
        if (!agent) continue;
        // Moved in code since we last wrote it: teleport there (or leave the mesh). An agent off the
        // mesh tries to get on it wherever it is moved to.
        const Vector3 at = agent->transform().position();
        // An exact comparison works because written holds the value read back from the transform
        // after the last write.
        if (at == r.written) continue;
        if (!r.id.valid()) {
            Place(r);
            continue;
        }
        if (crowd_->Warp(r.id, at - Vector3(0, agent->baseOffset_, 0))) {
            // Plans again from the new spot towards the destination the agent already had.
            if (agent->hasDestination_) crowd_->SetDestination(r.id, agent->destination_);
        } else {
            // The new spot is off the mesh, so the agent leaves the crowd. As written still
            // differs from the position, the next frame tries Place once more; if that fails too,
            // Place records the spot and the agent waits until it is moved.
            crowd_->Remove(r.id);
            r.id = {};
        }
    }
    crowd_->Update(dt);
    for (AgentRecord& r : agents_) {
        NavMeshAgent* agent = r.agent.get();
        if (agent && r.id.valid()) WriteTransform(r, *agent, dt);
    }
}

void NavigationSystem::OnSceneLoaded(Scene&) {
    Rebuild();
}

void NavigationSystem::OnSceneUnloading(Scene& scene) {
    // Keeps the handle instead of a pointer, which could outlive the scene.
    unloadingScenes_.push_back(scene.handle());
    dirty_ = true;
}

// ---- agents ----

NavigationSystem::AgentRecord* NavigationSystem::RecordOf(const NavMeshAgent& agent) {
    const int slot = agent.slot_;
    if (slot < 0 || slot >= static_cast<int>(agents_.size())) return nullptr;
    AgentRecord& r = agents_[std::size_t(slot)];
    // The slot alone proves nothing, since a stale one may point at another agent's record; the
    // record must also refer back to this agent.
    return r.agent.get() == &agent ? &r : nullptr;
}

// Gives an invalid id for an unregistered agent, one off the mesh, or when there is no crowd. A
// valid id therefore also tells callers that crowd_ can be used.
NavAgentId NavigationSystem::IdOf(const NavMeshAgent& agent) {
    AgentRecord* r = RecordOf(agent);
    return r && crowd_ ? r->id : NavAgentId{};
}

void NavigationSystem::Register(NavMeshAgent& agent) {
    if (RecordOf(agent)) return;
    agent.slot_ = static_cast<int>(agents_.size());
    agents_.push_back({Ref<NavMeshAgent>(agent), {}, {}});
    // On the current mesh, if any; a pending rebuild (a scene still activating) places it again.
    Place(agents_.back());
}

void NavigationSystem::Unregister(NavMeshAgent& agent) {
    AgentRecord* r = RecordOf(agent);
    if (!r) return;
    // Must come before the record is overwritten below, while its crowd id is still known.
    if (crowd_ && r->id.valid()) crowd_->Remove(r->id);
    const std::size_t slot = std::size_t(agent.slot_);
    // Fills the gap with the last record instead of shifting the rest: removing slot 1 of 5 moves
    // slot 4 into 1, and that agent's slot_ must follow or RecordOf would no longer find it.
    if (slot + 1 != agents_.size()) {
        agents_[slot] = agents_.back();
        if (NavMeshAgent* moved = agents_[slot].agent.get()) moved->slot_ = static_cast<int>(slot);
    }
    agents_.pop_back();
    agent.slot_ = -1;
}

// An agent off the mesh needs no update here, because Place reads its current parameters when it
// joins the crowd. StoppedChanged relies on the same.
void NavigationSystem::ParamsChanged(NavMeshAgent& agent) {
    if (NavAgentId id = IdOf(agent); id.valid()) crowd_->SetParams(id, agent.params());
}

void NavigationSystem::StoppedChanged(NavMeshAgent& agent) {
    if (NavAgentId id = IdOf(agent); id.valid()) crowd_->SetStopped(id, agent.isStopped_);
}

bool NavigationSystem::SetDestination(NavMeshAgent& agent) {
    EnsureBuilt();
    const NavAgentId id = IdOf(agent);
    return id.valid() && crowd_->SetDestination(id, agent.destination_);
}

void NavigationSystem::ResetPath(NavMeshAgent& agent) {
    if (NavAgentId id = IdOf(agent); id.valid()) crowd_->ResetPath(id);
}

// Takes a point at mesh height, without the base offset, and returns whether the agent is on the
// mesh there.
bool NavigationSystem::Warp(NavMeshAgent& agent, const Vector3& position) {
    EnsureBuilt();
    AgentRecord* r = RecordOf(agent);
    if (!r || !crowd_) return false;
    if (!r->id.valid()) {
        // Off the mesh: try to get on it at the new spot.
        const Vector3 saved = agent.transform().position();
        // Place reads its position from the transform, so the transform is moved first and put
        // back if no mesh is found there.
        agent.transform().position(position + Vector3(0, agent.baseOffset_, 0));
        Place(*r);
        if (!r->id.valid()) agent.transform().position(saved);
        return r->id.valid();
    }
    // On failure the transform is left as it was.
    if (!crowd_->Warp(r->id, position)) return false;
    WriteTransform(*r, agent, 0.0f);
    if (agent.hasDestination_) crowd_->SetDestination(r->id, agent.destination_);
    return true;
}

}  // namespace platform
