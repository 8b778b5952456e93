/*
 * Holds navigation build settings on a component and asks the current navigation system for a
 * rebuild when they change or the component is switched on or off.
 */
#include "platform/navigation/NavMeshSettings.h"

#include "platform/core/Archive.h"
#include "platform/navigation/NavigationSystem.h"

namespace platform {

namespace {
void AskForRebuild() {
    // Without a current system the request is simply dropped.
    if (NavigationSystem* system = NavigationSystem::Current()) system->RequestRebuild();
}
}  // namespace

void NavMeshSettings::settings(const NavMeshBuildSettings& value) {
    settings_ = value;
    // An inactive component just stores the value; OnEnable asks for the rebuild later.
    if (isActiveAndEnabled()) AskForRebuild();
}

// Fields are handed to the archive directly, bypassing the setter, so this function itself
// requests no rebuild.
void NavMeshSettings::Serialize(Archive& ar) {
    Behaviour::Serialize(ar);
    using S = NavMeshBuildSettings;
    ar.Field("agentRadius", settings_.agentRadius, FieldRange{0, S::kMaxAgentSize});
    ar.Field("agentHeight", settings_.agentHeight, FieldRange{S::kMinCellHeight, S::kMaxAgentSize});
    ar.Field("maxSlope", settings_.maxSlope, FieldRange{0, S::kMaxSlope});
    ar.Field("stepHeight", settings_.stepHeight, FieldRange{0, S::kMaxAgentSize});
    ar.Field("cellSize", settings_.cellSize, FieldRange{S::kMinCellSize, S::kMaxCellSize});
    ar.Field("cellHeight", settings_.cellHeight, FieldRange{S::kMinCellHeight, S::kMaxCellHeight});
    ar.Field("minRegionArea", settings_.minRegionArea, FieldRange{0, S::kMaxRegionArea});
    ar.Field("tileSize", settings_.tileSize, FieldRange{S::kMinTileSize, S::kMaxTileSize});
}

void NavMeshSettings::OnEnable() {
    AskForRebuild();
}
void NavMeshSettings::OnDisable() {
    AskForRebuild();
}

}  // namespace platform
