#pragma once
// NavMeshAgent: moves its object over the navigation mesh towards a destination, steering around
// walls and other agents. The navigation system moves every enabled agent once per frame, after the
// behaviours' Update, and writes the object's position (and turns it towards where it walks).
//
// - SetDestination plans at once: remainingDistance, hasPath and pathStatus are known right after
//   the call. It returns false when the agent is not on a mesh or no mesh is near the target; the
//   destination is kept and planned again whenever the agent gets onto a mesh (a rebuild, a Warp).
// - speed 0 or isStopped holds the agent in place; the path is kept, and clearing the flag (or
//   giving the speed back) carries on along it. Neither changes the other.
// - The agent arrives when its remaining distance is at most stoppingDistance (or it is within a
//   few centimetres of the path's end, where it is put exactly on the end: remaining distance 0). It
//   then stands still until it gets another destination.
// - remainingDistance: 0 without a path, +infinity while the path's end is not known yet, otherwise
//   the length of the path from the agent to its end.
// - Moving the object's transform in code teleports the agent (like Warp); if the new spot is not
//   near the mesh the agent leaves the mesh until it is moved or warped back near it, or the mesh is
//   rebuilt. An agent enabled away from the mesh waits the same way.
// - The object stands baseOffset above the mesh. Disabling the agent takes it off the mesh and leaves
//   the transform alone.
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/navigation/NavMeshPath.h"

namespace platform {

class NavigationSystem;
struct NavAgentParams;

class NavMeshAgent : public Behaviour {
public:
    // ---- authored ----
    float speed() const { return speed_; }
    void speed(float value);
    float acceleration() const { return acceleration_; }
    void acceleration(float value);
    // Degrees per second the object turns towards its direction of travel.
    float angularSpeed() const { return angularSpeed_; }
    void angularSpeed(float value) { angularSpeed_ = value; }
    float stoppingDistance() const { return stoppingDistance_; }
    void stoppingDistance(float value);
    float radius() const { return radius_; }
    void radius(float value);
    float height() const { return height_; }
    void height(float value);
    float baseOffset() const { return baseOffset_; }
    void baseOffset(float value) { baseOffset_ = value; }
    // Areas the agent may walk on (bit i = area i); -1 for all.
    std::int32_t areaMask() const { return areaMask_; }
    void areaMask(std::int32_t value);

    // ---- run-time ----
    const Vector3& destination() const { return destination_; }
    void destination(const Vector3& value) { SetDestination(value); }
    bool SetDestination(const Vector3& target);
    bool isStopped() const { return isStopped_; }
    void isStopped(bool value);
    float remainingDistance() const;
    bool hasPath() const;
    bool pathPending() const;
    NavMeshPathStatus pathStatus() const;
    Vector3 velocity() const;
    bool isOnNavMesh() const;
    // Puts the agent on the mesh point nearest to `position`, then plans to its destination again.
    bool Warp(const Vector3& position);
    // Forgets the destination and the path.
    void ResetPath();

    void Serialize(Archive& archive) override;
    void OnAfterLoad() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationSystem;
    NavAgentParams params() const;
    void ParamsChanged();

    float speed_ = 3.5f;
    float acceleration_ = 8.0f;
    float angularSpeed_ = 120.0f;
    float stoppingDistance_ = 0.0f;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    float baseOffset_ = 0.0f;
    std::int32_t areaMask_ = -1;

    Vector3 destination_{0, 0, 0};
    bool hasDestination_ = false;
    bool isStopped_ = false;
    // The engine's navigation system while enabled (systems outlive every component), and this
    // agent's slot in it.
    NavigationSystem* system_ = nullptr;
    int slot_ = -1;
};

}  // namespace platform
