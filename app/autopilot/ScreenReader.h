#pragma once
// ScreenReader: the buttons on screen, read as a player reads them: by the label they show and by
// whether a tap at their centre would reach them now (visible, interactable, not covered: the UI
// system's own hit test). Level entries (a label that is a number) also show whether they are locked
// or completed, from their entry's lock and completion marks.
//
// Refresh lists the buttons of the loaded scenes and tests each one; call it a few times per second.
// Which buttons exist, with the labels and level entries that could be theirs, is kept from the last
// walk of the scenes while the hierarchy is unchanged (GameObject::hierarchyVersion); each refresh then
// reads only those: whether they are active, their label text and marks, and the hit test. So a
// refresh sees exactly what a fresh walk would (outside a scene's activation, where lookups also
// count objects not awake yet; the autopilot reads in the input phase), at the cost of the buttons
// alone. The lists are reserved for a busy screen and keep their storage, so a refresh allocates
// nothing unless a screen shows more buttons than any before. Between refreshes the snapshot may be stale: IsClickable
// re-tests one button on the spot before a click.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
class Engine;
class Text;
class UiSystem;
}  // namespace platform

namespace Game::LevelManagement {
class LevelUI;
}  // namespace Game::LevelManagement

namespace app {

enum class UiLabel : std::uint8_t {
    Other,
    Play,
    Start,
    Continue,
    Next,
    DoubleReward,
    Retry,
    Menu,
    Gun,
    Missile,
    Claim,
    Back,
    LevelEntry,  // a label that is a level number
    Count
};

// The label kind of a text ("Play" -> Play, "3" -> LevelEntry with level 3).
UiLabel ClassifyLabel(std::string_view text, int& level);

struct SeenButton {
    platform::Ref<platform::Button> button;
    UiLabel label = UiLabel::Other;
    int level = 0;           // for level entries: the number shown (1 = the first level)
    bool active = false;     // its object is active in the hierarchy
    bool clickable = false;  // a tap at `point` reaches it
    bool locked = false;     // level entries: the lock mark shows
    bool completed = false;  // level entries: the completion mark shows
    platform::Vector2 point{0, 0};
    int instanceId = 0;
};

class ScreenReader {
public:
    ScreenReader();
    void Refresh(const platform::Engine& engine);
    const std::vector<SeenButton>& buttons() const { return seen_; }

    // The first clickable button with that label in the last refresh, or null.
    const SeenButton* FindClickable(UiLabel label) const;
    // The first button with that label whose object is active (clickable or covered), or null.
    const SeenButton* FindActive(UiLabel label) const;
    // Re-tests a seen button now; updates its point. False when it is gone or not reachable.
    static bool IsClickable(SeenButton& seen);

private:
    // A button of the loaded scenes (active or not) and, as spans of the lists below, the texts of
    // its subtree in hierarchy order and the level entries from its object up to the root.
    struct Known {
        platform::Button* button = nullptr;
        std::uint32_t firstText = 0;
        std::uint32_t textCount = 0;
        std::uint32_t firstEntry = 0;
        std::uint32_t entryCount = 0;
    };

    void Rebuild(const platform::Engine& engine);
    static bool IsClickable(SeenButton& seen, platform::UiSystem* ui);

    std::vector<platform::Button*> scratch_;
    std::vector<platform::Text*> textScratch_;
    std::vector<Known> known_;
    std::vector<const platform::Text*> texts_;
    std::vector<const Game::LevelManagement::LevelUI*> entries_;
    // What the known lists were built from.
    const platform::Engine* knownEngine_ = nullptr;
    std::uint64_t knownVersion_ = 0;
    std::vector<SeenButton> seen_;
};

}  // namespace app
