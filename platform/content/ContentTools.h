#pragma once
// The content tools of the dronestrike executable.
//
//   dronestrike validate [DIR]  - RunValidate: loads the build list and every scene, object template and
//                                 data asset below DIR (default "content") and prints every error as
//                                 "file: json/path: what is wrong". Returns 0 when there is none, else 1.
//                                 Root causes come first, each once, and are what the closing count
//                                 counts; a file that fails only because a file it uses has errors is
//                                 not listed again: one line per failed file names the places it fails.
//   dronestrike schema          - WriteSchema: a JSON Schema of the content files and every registered
//                                 component and data-asset type, for editor completion and checking.
//
// Both use the types registered in TypeRegistry::Global() (register the game's types first). Scenes are
// built but never activated, and data assets skip their creation step: validating runs no game code
// other than the after-load hooks.
#include <iosfwd>
#include <string>

namespace platform {

int RunValidate(const std::string& dir, std::ostream& out);
void WriteSchema(std::ostream& out);

}  // namespace platform
