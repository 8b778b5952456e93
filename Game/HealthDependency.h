#pragma once
// HealthDependency: a component dependency on the Health of a unit (the damage and death relays watch
// their unit's Health through it, looking in their parents by default).
#include "Game/Combat/Health.h"
#include "Game/ComponentDependecy.h"

namespace Game {

class HealthDependency : public ComponentDependecy<Combat::Health> {
public:
    explicit HealthDependency(ComponentDependencySource source = ComponentDependencySource::Self)
        : ComponentDependecy(source) {}
};

}  // namespace Game
