#pragma once
// The project settings of a content tree: every settings/*.asset.json is a data asset (the physics
// layer names and collision matrix, for one) loaded at the start of every run, before any scene, in
// file-name order, and kept for the whole run. Such assets apply themselves when they load. Other
// *.json files in settings/ are left to the modules that read them; a run warns about them, since
// nothing reads any yet.
#include "platform/content/AssetDatabase.h"

namespace app {

// Loads them; each content error goes to the database's error reporter (the log). False when any
// settings file failed to load.
bool LoadProjectSettings(platform::AssetDatabase& database);

}  // namespace app
