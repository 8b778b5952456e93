#pragma once
// RewardData: an amount of coins, gems and cash. Each amount is a MultiOptionInt: a constant, an
// integer variable asset, or a random integer drawn the first time it is read and then kept.
//
// A RewardData is copied by value, but its copies share the three amount objects, so a random amount
// reads the same number through every copy (a reward screen shows and grants the same draw). Loading
// authored fields into a RewardData first gives it amount objects of its own, so a load never changes
// a copy it shared them with.
#include <cstdint>
#include <memory>

#include "Game/MultiOptionValues.h"
#include "platform/core/Archive.h"

namespace Game::RewardSystem {

class RewardData {
public:
    // Three zero amounts.
    RewardData();
    // Three constant amounts.
    RewardData(std::int32_t coins, std::int32_t gems, std::int32_t cash);
    // Any three amounts (constant, variable or random), as content authors them.
    RewardData(MultiOptionInt coins, MultiOptionInt gems, MultiOptionInt cash);

    static RewardData none() { return RewardData(0, 0, 0); }

    std::int32_t coins() const { return m_coins->value(); }
    std::int32_t gems() const { return m_gems->value(); }
    std::int32_t cash() const { return m_cash->value(); }

    // Constant amounts of `multiplier` times each amount read now, saturating at the 32-bit limits.
    RewardData GetMultiplied(std::int32_t multiplier) const;

    // Adds this reward to the balances of the economy manager (nothing without one).
    void Apply() const;

    void Serialize(platform::Archive& archive);

private:
    std::shared_ptr<MultiOptionInt> m_coins;
    std::shared_ptr<MultiOptionInt> m_gems;
    std::shared_ptr<MultiOptionInt> m_cash;
};

}  // namespace Game::RewardSystem
