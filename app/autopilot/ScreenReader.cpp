#include "app/autopilot/ScreenReader.h"

#include "Game/LevelManagement/LevelUI.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace app {

namespace {

struct NamedLabel {
    std::string_view text;
    UiLabel label;
};

constexpr NamedLabel kLabels[] = {
    {"Play", UiLabel::Play},
    {"Start", UiLabel::Start},
    {"Continue", UiLabel::Continue},
    {"Next", UiLabel::Next},
    {"Double Reward", UiLabel::DoubleReward},
    {"Retry", UiLabel::Retry},
    {"Menu", UiLabel::Menu},
    {"Gun", UiLabel::Gun},
    {"Missile", UiLabel::Missile},
    {"Claim", UiLabel::Claim},
    {"Back", UiLabel::Back},
};

bool MarkShows(const Game::OptionalGameObject& mark) {
    if (!mark.enabled) return false;
    const platform::GameObject* go = mark.value.get();
    return go && go->activeInHierarchy();
}

}  // namespace

UiLabel ClassifyLabel(std::string_view text, int& level) {
    level = 0;
    for (const NamedLabel& named : kLabels)
        if (text == named.text) return named.label;
    if (text.empty() || text.size() > 3) return UiLabel::Other;
    int n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return UiLabel::Other;
        n = n * 10 + (c - '0');
    }
    if (n < 1) return UiLabel::Other;
    level = n;
    return UiLabel::LevelEntry;
}

ScreenReader::ScreenReader() {
    scratch_.reserve(256);
    seen_.reserve(64);
}

void ScreenReader::Refresh(const platform::Engine& engine) {
    scratch_.clear();
    engine.FindObjectsOfType(scratch_);
    seen_.clear();
    for (platform::Button* button : scratch_) {
        if (!button || button->destroyRequested()) continue;
        const platform::GameObject& go = button->gameObject();
        const platform::Text* text = go.GetComponentInChildren<platform::Text>();
        if (!text) continue;
        int level = 0;
        const UiLabel label = ClassifyLabel(text->text(), level);
        if (label == UiLabel::Other) continue;
        SeenButton& seen = seen_.emplace_back();
        seen.button = platform::Ref<platform::Button>(button);
        seen.label = label;
        seen.level = level;
        seen.active = go.activeInHierarchy() && button->isActiveAndEnabled();
        seen.instanceId = go.GetInstanceID();
        if (label == UiLabel::LevelEntry)
            if (const auto* entry = go.GetComponentInParent<Game::LevelManagement::LevelUI>()) {
                seen.locked = MarkShows(entry->lockedStatus);
                seen.completed = MarkShows(entry->playedStatus);
            }
        seen.clickable = seen.active && IsClickable(seen);
    }
}

bool ScreenReader::IsClickable(SeenButton& seen) {
    platform::Button* button = seen.button.get();
    platform::UiSystem* ui = platform::UiSystem::Current();
    if (!button || !ui || !button->isActiveAndEnabled() || !button->IsInteractable()) return false;
    platform::Vector2 point;
    if (!ui->FindClickPoint(button->gameObject(), point)) return false;
    seen.point = point;
    return true;
}

const SeenButton* ScreenReader::FindClickable(UiLabel label) const {
    for (const SeenButton& seen : seen_)
        if (seen.label == label && seen.clickable) return &seen;
    return nullptr;
}

const SeenButton* ScreenReader::FindActive(UiLabel label) const {
    for (const SeenButton& seen : seen_)
        if (seen.label == label && seen.active) return &seen;
    return nullptr;
}

}  // namespace app
