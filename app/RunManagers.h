#pragma once
// The run-long managers (the scene manager with its loading screen, the ad manager and the music) that
// the boot scene places once for the whole run. A player who starts straight in another scene, such as
// a mission on its own, gets them placed before that scene loads, so the end screen's "Next", "Retry"
// and "Menu" and the menus' ads work as they do after boot. Runs nobody watches leave them out: they end
// on the end screen.
namespace platform {
class AssetDatabase;
}

namespace app {

inline constexpr const char* kRunManagersPath = "templates/managers/Managers.template.json";

// Places the managers unless a scene manager is already there; false when the content has none (or
// its template has errors, which the database reports).
bool PlaceRunManagers(platform::AssetDatabase& database);

}  // namespace app
