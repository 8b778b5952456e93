#pragma once
// OptionalRewardUI: a reward display (RewardUIData) with an on/off switch (the level detail panel).
#include "Game/Optional.h"
#include "Game/RewardSystem/RewardUIData.h"

namespace Game {

class OptionalRewardUI : public Optional<RewardSystem::RewardUIData> {
public:
    using Optional::Optional;
};

}  // namespace Game
