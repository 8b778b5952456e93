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
    // For an error that only follows from another file's failure ("template 'x' has errors"): that
    // file. Empty for a root cause. Tools list root causes and name the places that follow from them.
    std::string cause = {};

    // "file: path: message", the form every tool prints.
    std::string ToString() const;
    friend bool operator==(const ContentError&, const ContentError&) = default;
};

using ContentErrors = std::vector<ContentError>;

}  // namespace platform
