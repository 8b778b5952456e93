/*
 * Builds, scales, grants and loads a reward whose three amounts sit behind shared pointers. The
 * constructors here fill all three, and the accessors and Serialize dereference them unchecked, so
 * a reward that was moved from must not be read. GetMultiplied returns plain constants, which no
 * longer follow a variable asset.
 */
#include "Game/RewardSystem/RewardData.h"

#include <limits>
#include <utility>

#include "Game/EconomySystem/EconomyManager.h"
#include "Game/Singletons.h"

namespace Game::RewardSystem {

namespace {

std::int32_t SaturatingProduct(std::int32_t multiplier, std::int32_t amount) {
    // Two 32-bit factors cannot overflow a 64-bit product. For example, 3 times 1,000,000,000
    // gives 3,000,000,000, which is returned as 2,147,483,647.
    const std::int64_t product = std::int64_t{multiplier} * amount;
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(product < kMin ? kMin : (product > kMax ? kMax : product));
}

}  // namespace

RewardData::RewardData() : RewardData(0, 0, 0) {}

RewardData::RewardData(std::int32_t coins, std::int32_t gems, std::int32_t cash)
    : m_coins(std::make_shared<MultiOptionInt>(coins)),
      m_gems(std::make_shared<MultiOptionInt>(gems)),
      m_cash(std::make_shared<MultiOptionInt>(cash)) {}

RewardData::RewardData(MultiOptionInt coins, MultiOptionInt gems, MultiOptionInt cash)
    : m_coins(std::make_shared<MultiOptionInt>(std::move(coins))),
      m_gems(std::make_shared<MultiOptionInt>(std::move(gems))),
      m_cash(std::make_shared<MultiOptionInt>(std::move(cash))) {}

RewardData RewardData::GetMultiplied(std::int32_t multiplier) const {
    return RewardData(SaturatingProduct(multiplier, coins()), SaturatingProduct(multiplier, gems()),
                      SaturatingProduct(multiplier, cash()));
}

void RewardData::Apply() const {
    if (EconomySystem::EconomyManager* economy = Singletons::economyManager()) economy->AddRewards(*this);
}

void RewardData::Serialize(platform::Archive& archive) {
    // Writing skips this step, so saving a reward leaves its amounts shared with its copies.
    if (archive.isReading()) {
        m_coins = std::make_shared<MultiOptionInt>(*m_coins);
        m_gems = std::make_shared<MultiOptionInt>(*m_gems);
        m_cash = std::make_shared<MultiOptionInt>(*m_cash);
    }
    archive.Field("m_coins", *m_coins);
    archive.Field("m_gems", *m_gems);
    archive.Field("m_cash", *m_cash);
}

}  // namespace Game::RewardSystem
