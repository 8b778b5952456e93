#pragma once
// Screen: the size of the game's drawing surface in pixels. Headless it is 1280 x 720; tests set it, and
// the window backend sets it when the window opens or resizes. Sizes below 1 are stored as 1, so every
// conversion through the screen has a non-zero size to divide by. Each new engine starts at the default.
namespace platform {

class Screen {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    static int width();
    static int height();
    static void SetSize(int w, int h);
};

}  // namespace platform
