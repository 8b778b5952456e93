#pragma once
// Where dronestrike finds the content tree when no --content is given, first match wins:
//   ./content                                  - run from the source tree (./dev run)
//   <exe>/content                              - a portable folder: the program beside its content
//   <exe>/../share/dronestrike/content         - an installed layout (cmake --install: bin/ and share/)
//   <exe>/../../../content                     - the build tree, build/<preset>/app/dronestrike
// <exe> is the folder of the running executable (/proc/self/exe), so the program runs from any folder.
#include <filesystem>
#include <string>
#include <vector>

namespace app {

struct ContentRootSearch {
    std::filesystem::path found;               // empty when no candidate is a directory
    std::vector<std::filesystem::path> tried;  // every candidate, in order
    // "content directory not found; looked in: a, b, c"
    std::string NotFoundMessage() const;
};

ContentRootSearch FindContentRoot();

}  // namespace app
