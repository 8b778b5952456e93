/*
 * Turns the buttons of the loaded scenes into a list of labelled snapshots that can be searched by
 * label. Refresh first has Rebuild walk the scenes again if the engine or the hierarchy version
 * differs from the last walk; otherwise it reuses the known buttons and their spans in the shared
 * text and entry lists. For each active button it then classifies the first live text, reads the
 * level marks and runs the hit test. Buttons without a recognised label are left out, so the Find
 * methods search only labelled ones.
 */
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

// A mark that is not enabled never shows, whatever object it holds; an enabled one needs an object
// that is active in the hierarchy.
bool MarkShows(const Game::OptionalGameObject& mark) {
    if (!mark.enabled) return false;
    const platform::GameObject* go = mark.value.get();
    return go && go->activeInHierarchy();
}

// Whether a lookup that skips inactive objects and components queued for destruction finds `c`
// (an object active in the hierarchy has every ancestor active).
bool Live(const platform::Component& c) {
    return !c.destroyRequested() && c.gameObject().activeInHierarchy();
}

// The first live one of a span, in order, or null: what GetComponentInChildren / InParent return.
template <class T>
const T* FirstLive(const std::vector<const T*>& list, std::uint32_t first, std::uint32_t count) {
    for (std::uint32_t i = first; i < first + count; ++i)
        if (Live(*list[i])) return list[i];
    return nullptr;
}

}  // namespace

UiLabel ClassifyLabel(std::string_view text, int& level) {
    level = 0;
    for (const NamedLabel& named : kLabels)
        if (text == named.text) return named.label;
    // At most three characters keeps the number at 999 or below, so the sum cannot overflow;
    // "1000" is Other.
    if (text.empty() || text.size() > 3) return UiLabel::Other;
    int n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return UiLabel::Other;
        // For "42", n goes 0, 4, 42; leading zeros are accepted, so "007" gives 7.
        n = n * 10 + (c - '0');
    }
    // "0" and "000" are not levels; `level` stays 0 for them.
    if (n < 1) return UiLabel::Other;
    level = n;
    return UiLabel::LevelEntry;
}

ScreenReader::ScreenReader() {
    scratch_.reserve(256);
    textScratch_.reserve(16);
    known_.reserve(256);
    texts_.reserve(256);
    entries_.reserve(256);
    seen_.reserve(64);
}

void ScreenReader::Rebuild(const platform::Engine& engine) {
    knownEngine_ = &engine;
    knownVersion_ = platform::GameObject::hierarchyVersion();
    scratch_.clear();
    known_.clear();
    texts_.clear();
    entries_.clear();
    // Every button, inactive ones too, in the order a lookup of the active ones would list them.
    engine.FindObjectsOfType(scratch_, true);
    for (platform::Button* button : scratch_) {
        if (!button) continue;
        Known& known = known_.emplace_back();
        known.button = button;
        const platform::GameObject& go = button->gameObject();
        textScratch_.clear();
        go.GetComponentsInChildren(textScratch_, true);
        // Spans are indices, not pointers, because texts_ can reallocate while later buttons are
        // added. If the first button has two texts and the second one, their spans are (0, 2) and
        // (2, 1).
        known.firstText = std::uint32_t(texts_.size());
        known.textCount = std::uint32_t(textScratch_.size());
        texts_.insert(texts_.end(), textScratch_.begin(), textScratch_.end());
        known.firstEntry = std::uint32_t(entries_.size());
        // Climbs from the button's own object to the root, so the nearest entry comes first in the
        // span and FirstLive prefers it.
        for (const platform::GameObject* g = &go; g; g = g->parentObject())
            for (std::size_t i = 0; i < g->componentCount(); ++i) {
                const platform::Component& c = g->componentAt(i);
                if (const auto* entry = dynamic_cast<const Game::LevelManagement::LevelUI*>(&c);
                    entry && !c.destroyRequested())
                    entries_.push_back(entry);
            }
        known.entryCount = std::uint32_t(entries_.size()) - known.firstEntry;
    }
}

void ScreenReader::Refresh(const platform::Engine& engine) {
    // This must come before the loop, which dereferences the raw pointers kept in known_ and the
    // lists its spans point into.
    if (&engine != knownEngine_ || platform::GameObject::hierarchyVersion() != knownVersion_) Rebuild(engine);
    platform::UiSystem* ui = platform::UiSystem::Current();
    seen_.clear();
    for (const Known& known : known_) {
        platform::Button* button = known.button;
        // What a lookup of the active buttons would skip.
        if (button->destroyRequested()) continue;
        const platform::GameObject& go = button->gameObject();
        if (go.destroyRequested() || !go.activeInHierarchy()) continue;
        const platform::Text* text = FirstLive(texts_, known.firstText, known.textCount);
        // No live text means no label, so the button is dropped just like one labelled Other.
        if (!text) continue;
        int level = 0;
        const UiLabel label = ClassifyLabel(text->text(), level);
        if (label == UiLabel::Other) continue;
        SeenButton& seen = seen_.emplace_back();
        seen.button = platform::Ref<platform::Button>(button);
        seen.label = label;
        seen.level = level;
        seen.active = button->isActiveAndEnabled();
        seen.instanceId = go.GetInstanceID();
        if (label == UiLabel::LevelEntry)
            if (const auto* entry = FirstLive(entries_, known.firstEntry, known.entryCount)) {
                seen.locked = MarkShows(entry->lockedStatus);
                seen.completed = MarkShows(entry->playedStatus);
            }
        // The hit test runs only for an active button; otherwise `point` keeps its default and
        // must not be used.
        seen.clickable = seen.active && IsClickable(seen, ui);
    }
}

bool ScreenReader::IsClickable(SeenButton& seen) {
    return IsClickable(seen, platform::UiSystem::Current());
}

bool ScreenReader::IsClickable(SeenButton& seen, platform::UiSystem* ui) {
    platform::Button* button = seen.button.get();
    if (!button || !ui || !button->isActiveAndEnabled() || !button->IsInteractable()) return false;
    platform::Vector2 point;
    // Uses a local point so that a failed test leaves the last point in `seen` unchanged.
    if (!ui->FindClickPoint(button->gameObject(), point)) return false;
    seen.point = point;
    return true;
}

const SeenButton* ScreenReader::FindClickable(UiLabel label) const {
    // The result points into seen_, so it is valid only until the next Refresh clears that list.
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
