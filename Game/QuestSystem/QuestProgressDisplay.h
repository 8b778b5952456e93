#pragma once
// QuestProgressDisplay: writes quest progress as "current / required" into text setters.
//
// UpdateUI hides every text first. In the ordered mode the current quest's progress goes into the
// first text; otherwise quest i's goes into text i. Quests beyond the last text (an authoring error in
// the unordered mode) are not shown. The text is composed in a fixed buffer, so updating allocates
// nothing beyond what the setter itself needs.
#include <vector>

#include "Game/UI/TextSetter.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Game::QuestSystem {

class QuestManager;
class Quest;

class QuestProgressDisplay : public platform::Behaviour {
public:
    void UpdateUI(QuestManager* questManager);

    void Serialize(platform::Archive& archive) override;

    std::vector<platform::Ref<UI::TextSetter>> questProgressTexts;

private:
    static void Show(UI::TextSetter& text, const Quest& quest);
};

}  // namespace Game::QuestSystem
