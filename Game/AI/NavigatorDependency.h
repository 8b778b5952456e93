#pragma once
// NavigatorDependency: a component dependency on a unit's Navigator.
#include "Game/AI/Navigator.h"
#include "Game/ComponentDependecy.h"

namespace Game {

class NavigatorDependency : public ComponentDependecy<AI::Navigator> {
public:
    explicit NavigatorDependency(ComponentDependencySource source = ComponentDependencySource::Self)
        : ComponentDependecy(source) {}
};

}  // namespace Game
