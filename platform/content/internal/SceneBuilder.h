#pragma once
// Private to the content module: builds the root objects of a scene file (detached, not yet in any
// engine scene). All or nothing: with errors there are no roots, and files the scene pulled into the
// asset database while it built are removed again.
#include <memory>
#include <string>
#include <vector>

#include "platform/content/internal/AssetDatabaseImpl.h"

namespace platform::content {

struct BuiltScene {
    std::string name;
    std::vector<std::unique_ptr<GameObject>> roots;
    ContentErrors errors;
    bool ok() const { return errors.empty(); }
};

// Errors are also passed to the database's reporter.
BuiltScene BuildScene(AssetDatabase::Impl& db, const ParsedFile& file);

}  // namespace platform::content
