#pragma once
// An authoring-tool layout hint: draw the named fields on one line with the given width shares. It
// has no run-time behaviour.
#include <string>
#include <vector>

namespace Game {

struct DrawPropertiesHorizontalyAttribute {
    std::vector<std::string> properties;
    std::vector<float> percentages;
    bool showLabel = false;
};

}  // namespace Game
