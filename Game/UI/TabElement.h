#pragma once
// TabElement: a tab and, optionally, the panel shown while it is selected.
#include "Game/Optional.h"
#include "Game/UI/Tab.h"
#include "platform/core/Archive.h"

namespace Game::UI {

struct TabElement {
    void Serialize(platform::Archive& archive) {
        archive.Field("tab", tab);
        archive.Field("panel", panel);
    }

    platform::Ref<Tab> tab;
    OptionalGameObject panel;
};

}  // namespace Game::UI
