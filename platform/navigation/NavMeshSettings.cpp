#include "platform/navigation/NavMeshSettings.h"

#include "platform/core/Archive.h"
#include "platform/navigation/NavigationSystem.h"

namespace platform {

namespace {
void AskForRebuild() {
    if (NavigationSystem* system = NavigationSystem::Current()) system->RequestRebuild();
}
}  // namespace

void NavMeshSettings::settings(const NavMeshBuildSettings& value) {
    settings_ = value;
    if (isActiveAndEnabled()) AskForRebuild();
}

void NavMeshSettings::Serialize(Archive& ar) {
    Behaviour::Serialize(ar);
    ar.Field("agentRadius", settings_.agentRadius);
    ar.Field("agentHeight", settings_.agentHeight);
    ar.Field("maxSlope", settings_.maxSlope);
    ar.Field("stepHeight", settings_.stepHeight);
    ar.Field("cellSize", settings_.cellSize);
    ar.Field("cellHeight", settings_.cellHeight);
    ar.Field("minRegionArea", settings_.minRegionArea);
    ar.Field("tileSize", settings_.tileSize);
}

void NavMeshSettings::OnEnable() {
    AskForRebuild();
}
void NavMeshSettings::OnDisable() {
    AskForRebuild();
}

}  // namespace platform
