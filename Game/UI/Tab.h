#pragma once
// Tab: one button of a tab group; its look (picture and tint) is set by the group.
#include "Game/SpriteWithColor.h"
#include "Game/Utility/ImageEditor.h"

namespace Game::UI {

class Tab : public Utility::ImageEditor {
public:
    void UpdateTab(const SpriteWithColor& spriteWithColor) {
        ChangeSprite(spriteWithColor.sprite.get());
        ChangeColor(spriteWithColor.color);
    }
};

}  // namespace Game::UI
