#pragma once
// NavigationSystem: the engine's navigation. Add it once with engine.AddSystem<NavigationSystem>().
//
// The mesh is built from the loaded scenes (and the objects kept across loads):
// - colliders (enabled, not triggers) on objects marked navigation-static; boxes, spheres and
//   capsules count as solid, mesh colliders as surfaces;
// - enabled NavMeshSourceMesh components;
// - geometry sources added in code (AddGeometrySource).
// The settings are those of the first enabled NavMeshSettings, else defaultSettings().
//
// When it builds: at once when a scene has loaded; after a scene unloads, or when a NavMeshSettings
// or NavMeshSourceMesh is enabled or disabled, or on RequestRebuild(), at the start of the next frame
// or before the next query, whichever comes first; at once on Rebuild(). Moving or adding colliders
// at run time does not rebuild by itself: ask with RequestRebuild (or NavMesh::RequestRebuild).
// A rebuild puts every agent back on the new mesh and plans its destination again.
//
// Meshes come from the process's build cache (NavMeshBuildCache): loading a level again, or another
// scene with the same geometry and settings, copies the mesh built the first time instead of
// building it. With bakes() naming a directory, a first load reads the mesh baked there for exactly
// this input, and with bakes().write a mesh that had to be built is baked there. However it was
// obtained, the mesh is the same, bit for bit.
//
// Each frame, after the behaviours' Update, the agents move on a Detour crowd and their transforms are
// written. That frame work allocates nothing.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/navigation/NavCrowd.h"
#include "platform/navigation/NavMeshBake.h"
#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/navigation/NavMeshData.h"
#include "platform/navigation/NavMeshGeometry.h"
#include "platform/navigation/NavMeshHit.h"
#include "platform/navigation/NavMeshPath.h"

namespace platform {

class NavMeshAgent;

class NavigationSystem final : public EngineSystem {
public:
    using GeometrySource = std::function<void(NavMeshGeometry&)>;

    NavigationSystem();
    ~NavigationSystem() override;

    // The navigation system of the current engine, or null.
    static NavigationSystem* Current();

    // ---- building ----
    void RequestRebuild() { dirty_ = true; }
    bool rebuildRequested() const { return dirty_; }
    // Builds now; returns whether a mesh exists afterwards.
    bool Rebuild();
    const NavMeshBuildReport& lastBuild() const { return report_; }
    int buildCount() const { return buildCount_; }
    // The built mesh, or null.
    NavMeshData* mesh() { return mesh_.get(); }
    const NavMeshBuildSettings& defaultSettings() const { return defaults_; }
    // Baked meshes: where they are looked for and whether built meshes are baked there. Takes
    // effect at the next build.
    const NavMeshBakeOptions& bakes() const { return bakes_; }
    void bakes(NavMeshBakeOptions options) { bakes_ = std::move(options); }
    // Writes the bake of the current mesh's input (the geometry and settings of the last build) into
    // `directory`: what a bake tool calls once each level has loaded. False, with `error` set, when
    // there was no build yet or the file cannot be written.
    bool BakeCurrentMesh(const std::filesystem::path& directory, std::string* error = nullptr);
    void defaultSettings(const NavMeshBuildSettings& settings);
    // Extra geometry gathered at every build; returns an id for RemoveGeometrySource.
    int AddGeometrySource(GeometrySource source);
    void RemoveGeometrySource(int id);

    // ---- queries (see NavMesh) ----
    bool CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& path);
    std::optional<NavMeshHit> SamplePosition(const Vector3& position, float maxDistance, int areaMask);

    std::size_t agentCount() const { return agents_.size(); }

    // ---- player loop ----
    void OnFrameStart() override;
    void OnAfterUpdate() override;
    void OnSceneLoaded(Scene& scene) override;
    void OnSceneUnloading(Scene& scene) override;

private:
    friend class NavMeshAgent;
    struct AgentRecord {
        Ref<NavMeshAgent> agent;
        NavAgentId id;
        Vector3 written{0, 0, 0};  // the transform position last written, to notice moves made in code
    };

    void EnsureBuilt() {
        if (dirty_) Rebuild();
    }
    NavMeshBuildSettings Gather(NavMeshGeometry& geometry);
    void MakeCrowd(int capacity);
    void Place(AgentRecord& record);
    void WriteTransform(AgentRecord& record, NavMeshAgent& agent, float deltaTime);

    // Called by NavMeshAgent.
    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    void ParamsChanged(NavMeshAgent& agent);
    void StoppedChanged(NavMeshAgent& agent);
    bool SetDestination(NavMeshAgent& agent);
    void ResetPath(NavMeshAgent& agent);
    bool Warp(NavMeshAgent& agent, const Vector3& position);
    AgentRecord* RecordOf(const NavMeshAgent& agent);
    NavAgentId IdOf(const NavMeshAgent& agent);
    NavCrowd* crowd() { return crowd_.get(); }

    NavMeshBuildSettings defaults_;
    NavMeshBakeOptions bakes_;
    NavMeshBuildSettings builtWith_;  // the settings of the last build
    NavMeshBuildReport report_;
    std::unique_ptr<NavMeshData> mesh_;
    std::unique_ptr<NavCrowd> crowd_;
    NavMeshGeometry geometry_;
    std::vector<AgentRecord> agents_;
    std::vector<std::pair<int, GeometrySource>> sources_;
    std::vector<int> unloadingScenes_;
    int nextSourceId_ = 1;
    int buildCount_ = 0;
    bool dirty_ = false;
};

}  // namespace platform
