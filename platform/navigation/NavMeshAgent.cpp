/*
 * Keeps an agent's authored values and wanted destination, and passes changes on to the
 * NavigationSystem found in OnEnable. Path and movement state stay in that system's crowd: each
 * read fetches the agent's id with IdOf and asks the crowd, so nothing is cached here. While the
 * agent is disabled system_ is null; setters then only store their value and reads return
 * defaults.
 */
#include "platform/navigation/NavMeshAgent.h"

#include "platform/core/Archive.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/navigation/NavigationSystem.h"

namespace platform {

NavAgentParams NavMeshAgent::params() const {
    NavAgentParams p;
    p.radius = radius_;
    p.height = height_;
    p.speed = speed_;
    p.acceleration = acceleration_;
    p.stoppingDistance = stoppingDistance_;
    p.areaMask = areaMask_;
    return p;
}

void NavMeshAgent::ParamsChanged() {
    if (system_) system_->ParamsChanged(*this);
}

void NavMeshAgent::speed(float value) {
    speed_ = value;
    ParamsChanged();
}
void NavMeshAgent::acceleration(float value) {
    acceleration_ = value;
    ParamsChanged();
}
void NavMeshAgent::stoppingDistance(float value) {
    stoppingDistance_ = value;
    ParamsChanged();
}
void NavMeshAgent::radius(float value) {
    radius_ = value;
    ParamsChanged();
}
void NavMeshAgent::height(float value) {
    height_ = value;
    ParamsChanged();
}
void NavMeshAgent::areaMask(std::int32_t value) {
    areaMask_ = value;
    ParamsChanged();
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    // Both fields are written before the call because the system is handed only the agent, not the
    // target. They stay set when the result is false.
    destination_ = target;
    hasDestination_ = true;
    return system_ && system_->SetDestination(*this);
}

void NavMeshAgent::isStopped(bool value) {
    isStopped_ = value;
    if (system_) system_->StoppedChanged(*this);
}

float NavMeshAgent::remainingDistance() const {
    if (!system_) return 0.0f;
    // An agent can be registered and still have no valid id. The id is tested before crowd() is
    // dereferenced, an order the other reads below keep too.
    const NavAgentId id = system_->IdOf(*this);
    return id.valid() ? system_->crowd()->remainingDistance(id) : 0.0f;
}

bool NavMeshAgent::hasPath() const {
    if (!system_) return false;
    const NavAgentId id = system_->IdOf(*this);
    return id.valid() && system_->crowd()->hasPath(id);
}

bool NavMeshAgent::pathPending() const {
    if (!system_) return false;
    const NavAgentId id = system_->IdOf(*this);
    return id.valid() && system_->crowd()->pathPending(id);
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
    if (!system_) return NavMeshPathStatus::PathInvalid;
    const NavAgentId id = system_->IdOf(*this);
    return id.valid() ? system_->crowd()->pathStatus(id) : NavMeshPathStatus::PathInvalid;
}

Vector3 NavMeshAgent::velocity() const {
    if (!system_) return Vector3(0);
    const NavAgentId id = system_->IdOf(*this);
    return id.valid() ? system_->crowd()->velocity(id) : Vector3(0);
}

bool NavMeshAgent::isOnNavMesh() const {
    return system_ && system_->IdOf(*this).valid();
}

bool NavMeshAgent::Warp(const Vector3& position) {
    return system_ && system_->Warp(*this, position);
}

void NavMeshAgent::ResetPath() {
    // Only the flag is cleared; destination() goes on returning the old point.
    hasDestination_ = false;
    if (system_) system_->ResetPath(*this);
}

void NavMeshAgent::Serialize(Archive& ar) {
    Behaviour::Serialize(ar);
    // Only authored values are archived. The destination, the stopped flag and the slot are
    // run-time state and are left out.
    ar.Field("speed", speed_);
    ar.Field("acceleration", acceleration_);
    ar.Field("angularSpeed", angularSpeed_);
    ar.Field("stoppingDistance", stoppingDistance_);
    ar.Field("radius", radius_, FieldRange{0, NavMeshBuildSettings::kMaxAgentSize});
    ar.Field("height", height_, FieldRange{0, NavMeshBuildSettings::kMaxAgentSize});
    ar.Field("baseOffset", baseOffset_);
    ar.Field("areaMask", areaMask_);
}

// Loading writes the fields directly and bypasses the setters, so an agent that is already
// registered has to report its new values here.
void NavMeshAgent::OnAfterLoad() {
    ParamsChanged();
}

void NavMeshAgent::OnEnable() {
    system_ = NavigationSystem::Current();
    if (!system_) {
        Log::Warning("NavMeshAgent: the engine has no NavigationSystem; the agent will not move.", this);
        return;
    }
    system_->Register(*this);
}

void NavMeshAgent::OnDisable() {
    // Unregister needs the pointer, so it runs before the reset. Afterwards the setters no longer
    // reach the system, while the destination and stopped flag keep their values.
    if (system_) system_->Unregister(*this);
    system_ = nullptr;
}

}  // namespace platform
