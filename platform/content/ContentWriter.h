#pragma once
// Writes loaded objects back as content files (round trips and tools). Every object of the written
// file gets a local id and references between them become {"ref": id}; data assets and template
// objects held by the database become {"asset": path} and {"template": path, "ref": id}. A reference
// to anything else cannot be stored: it is written as null and reported. Template instances are
// written out in full (the link to their template is not kept).
#include <string>
#include <vector>

#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentError.h"
#include "platform/core/Scene.h"

namespace platform {

struct WrittenFile {
    std::string text;
    ContentErrors errors;
    bool ok() const { return errors.empty(); }
};

WrittenFile WriteSceneFile(const Scene& scene, const AssetDatabase& db,
                           const std::string& fileName = "scene");
WrittenFile WriteTemplateFile(const GameObject& root, const AssetDatabase& db,
                              const std::string& fileName = "template");
WrittenFile WriteAssetFile(const DataAsset& asset, const AssetDatabase& db,
                           const std::string& fileName = "asset");

}  // namespace platform
