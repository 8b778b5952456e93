#pragma once
// ScreenReader: the buttons on screen, read as a player reads them: by the label they show and by
// whether a tap at their centre would reach them now (visible, interactable, not covered: the UI
// system's own hit test). Level entries (a label that is a number) also show whether they are locked
// or completed, from their entry's lock and completion marks.
//
// Refresh walks the loaded scenes for buttons and tests each one; call it a few times per second. The
// lists are reserved for a busy screen and keep their storage, so a refresh allocates nothing unless
// a screen shows more buttons than any before. Between refreshes the snapshot may
// be stale: IsClickable re-tests one button on the spot before a click.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
class Engine;
}  // namespace platform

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
    std::vector<platform::Button*> scratch_;
    std::vector<SeenButton> seen_;
};

}  // namespace app
