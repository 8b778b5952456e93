/*
 * Keeps an owned count and its labels in step. Buying and loading change the count and then call
 * OnQuantityUpdated, which redraws through UpdateUI; code that sets the count directly must call
 * it too.
 */
#include "Game/UI/BuyableForInventory.h"

#include <charconv>
#include <limits>

#include "Game/GamePlayerPrefs.h"
#include "platform/core/Archive.h"

namespace Game::UI {

namespace {

// Writes the value in decimal, or does nothing when the label is absent, so each label is
// optional.
void WriteInteger(const platform::Ref<platform::Text>& label, std::int32_t value) {
    platform::Text* text = label.get();
    if (!text) return;
    // The longest value, -2147483648, takes 11 characters, so the conversion always fits. No
    // terminator is written, hence the explicit length below.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text->text(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

}  // namespace

void BuyableForInventory::OnEnable() {
    UpdateUI();
}

void BuyableForInventory::OnQuantityUpdated() {
    UpdateUI();
}

void BuyableForInventory::UpdateUI() {
    WriteInteger(quantityText, quantity);
    WriteInteger(coinsCostText, coinsCost.value());
    WriteInteger(starsCostText, gemsCost.value());
}

void BuyableForInventory::Save(std::string_view id, std::int32_t value) {
    GamePlayerPrefs::SaveInt(value, id);
}

void BuyableForInventory::Load(std::string_view id) {
    // The current count is passed as the fallback, and without the key it is not touched at all.
    if (GamePlayerPrefs::HasKey(id)) quantity = GamePlayerPrefs::LoadInt(id, quantity);
    OnQuantityUpdated();
}

void BuyableForInventory::OnSuccess() {
    // At the largest 32-bit value the count stays put, since one more would be signed overflow.
    if (quantity < std::numeric_limits<std::int32_t>::max()) ++quantity;
    OnQuantityUpdated();
}

void BuyableForInventory::Serialize(platform::Archive& archive) {
    Buyable::Serialize(archive);
    archive.Field("coinsCostText", coinsCostText);
    archive.Field("starsCostText", starsCostText);
    archive.Field("quantityText", quantityText);
    archive.Field("quantity", quantity);
    archive.Field("icon", icon);
}

}  // namespace Game::UI
