#pragma once
// One problem found in a content file: which file, where in it (a JSON pointer such as
// "/objects/0/components/1/fields/maxHealth", or "/" for the whole file) and what is wrong.
#include <string>
#include <vector>

namespace platform {

struct ContentError {
    std::string file;
    std::string path;
    std::string message;

    // "file: path: message", the form every tool prints.
    std::string ToString() const;
    friend bool operator==(const ContentError&, const ContentError&) = default;
};

using ContentErrors = std::vector<ContentError>;

}  // namespace platform
