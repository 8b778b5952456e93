#pragma once
// BuyableForInventory: a purchase that counts how many of an item the player owns. Each successful
// Buy adds 1 to `quantity` and refreshes the labels; it invokes no onBuy and saves nothing itself.
// The concrete item chooses its store key and calls Save and Load.
//
// Labels, each written when set: quantityText shows `quantity`, coinsCostText the coins cost and
// starsCostText the gems cost (the purchase's second price), as plain decimal integers.
#include <cstdint>
#include <string>
#include <string_view>

#include "Game/UI/Buyable.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Game::UI {

class BuyableForInventory : public Buyable {
public:
    void OnEnable() override;
    virtual void OnQuantityUpdated();
    virtual void UpdateUI();
    // Stores `value` (the quantity) under the key `id`.
    virtual void Save(std::string_view id, std::int32_t value);
    // Takes the integer stored under `id` when there is one (a value of another kind under that key
    // leaves `quantity` as it is), then refreshes in either case.
    virtual void Load(std::string_view id);

    void OnSuccess() override;

    void Serialize(platform::Archive& archive) override;

    platform::Ref<platform::Text> coinsCostText;
    platform::Ref<platform::Text> starsCostText;
    platform::Ref<platform::Text> quantityText;
    std::int32_t quantity = 0;
    platform::Ref<platform::Image> icon;

protected:
    BuyableForInventory() = default;
};

}  // namespace Game::UI
