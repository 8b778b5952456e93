#pragma once
// A component dependency with an authored on/off switch ("enabled", "value").
#include "Game/ComponentDependecy.h"
#include "Game/Optional.h"

namespace Game {

template <class T>
class OptionalComponentDependecy : public Optional<ComponentDependecy<T>> {
public:
    using Optional<ComponentDependecy<T>>::Optional;
};

}  // namespace Game
