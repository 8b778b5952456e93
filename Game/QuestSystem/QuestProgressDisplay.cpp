/*
 * Hides the text setters, then fills and shows those that the manager's mode calls for. Show does
 * the formatting and switches the text's object back on.
 */
#include "Game/QuestSystem/QuestProgressDisplay.h"

#include <fmt/format.h>

#include <string_view>

#include "Game/QuestSystem/QuestManager.h"
#include "platform/core/Archive.h"
#include "platform/core/GameObject.h"

namespace Game::QuestSystem {

void QuestProgressDisplay::UpdateUI(QuestManager* questManager) {
    for (const auto& ref : questProgressTexts)
        if (UI::TextSetter* text = ref.get()) text->gameObject().SetActive(false);
    // Tested after the hiding loop, so a null manager blanks the display.
    if (!questManager) return;
    if (questManager->shouldBeCompletedInOrder) {
        const Quest* current = questManager->currentQuest();
        UI::TextSetter* text = questProgressTexts.empty() ? nullptr : questProgressTexts.front().get();
        if (current && text) Show(*text, *current);
        return;
    }
    // Bounds the index for both lists: three texts and five quests give n = 3.
    const std::size_t n = std::min(questProgressTexts.size(), questManager->quests.size());
    for (std::size_t i = 0; i < n; ++i)
        if (UI::TextSetter* text = questProgressTexts[i].get()) Show(*text, questManager->quests[i]);
}

void QuestProgressDisplay::Show(UI::TextSetter& text, const Quest& quest) {
    // The longest result, two 11-character negative numbers around " / ", takes 25 characters and
    // fits.
    char buffer[32];
    const auto out =
        fmt::format_to_n(buffer, sizeof buffer, "{} / {}", quest.currentQuantity(), quest.requiredQuantity);
    // format_to_n reports the untruncated length and writes no terminator, hence the cap and the
    // explicit length.
    text.SetText(std::string_view(buffer, out.size < sizeof buffer ? out.size : sizeof buffer));
    text.gameObject().SetActive(true);
}

void QuestProgressDisplay::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("questProgressTexts", questProgressTexts);
}

}  // namespace Game::QuestSystem
