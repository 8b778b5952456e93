#pragma once
// DemoScene: a small battlefield built in code for the window demo, the window test and the render
// benchmark: a green ground plane, `units` lit cubes and spheres in two colours (friend blue, foe red)
// on a grid, one transparent box, a camera with a sky colour, and an overlay canvas holding a health
// bar (a dark frame and a horizontally filled bar at the top left), a crosshair at the centre, a
// radial cooldown ring at the bottom right and a label.
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class Camera;
class Canvas;
class Engine;
class GameObject;
class Image;
class Text;

struct DemoSceneOptions {
    int units = 8;
    Color sky{0.45f, 0.66f, 0.92f, 1.0f};
    float health = 0.7f;
};

struct DemoScene {
    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
    Image* healthFrame = nullptr;
    Image* healthBar = nullptr;
    Image* crosshair = nullptr;
    Image* cooldown = nullptr;
    Text* label = nullptr;
    std::vector<GameObject*> units;
    // Where the HUD puts them, in screen pixels from the bottom-left (valid after a frame's layout).
    Vector2 HealthBarPoint() const;
};

DemoScene BuildDemoScene(Engine& engine, const DemoSceneOptions& options = {});
// Turns and bobs the units a little (for a moving picture); `t` in seconds.
void AnimateDemoScene(DemoScene& scene, float t);

}  // namespace platform
