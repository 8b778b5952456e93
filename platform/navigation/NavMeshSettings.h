#pragma once
// NavMeshSettings: the authored build settings of the navigation mesh. Put one in a scene (or in an
// object template instantiated as a level); the first enabled one among the loaded scenes is used,
// and the navigation system's defaults when there is none. Enabling or disabling one asks for a
// rebuild, so a level instantiated at run time gets its mesh by carrying a NavMeshSettings.
#include "platform/core/Behaviour.h"
#include "platform/navigation/NavMeshBuildSettings.h"

namespace platform {

class NavMeshSettings : public Behaviour {
public:
    const NavMeshBuildSettings& settings() const { return settings_; }
    // Takes effect at the next build; asks for one.
    void settings(const NavMeshBuildSettings& value);

    void Serialize(Archive& archive) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    NavMeshBuildSettings settings_;
};

}  // namespace platform
