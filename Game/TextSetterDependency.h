#pragma once
// TextSetterDependency: a component dependency on a TextSetter (the drone statistic display writes
// its values through one).
#include "Game/ComponentDependecy.h"
#include "Game/UI/TextSetter.h"

namespace Game {

class TextSetterDependency : public ComponentDependecy<UI::TextSetter> {
public:
    explicit TextSetterDependency(ComponentDependencySource source = ComponentDependencySource::Self)
        : ComponentDependecy(source) {}
};

}  // namespace Game
