/*
 * Builds a small demo world through the engine: a tagged camera, a ground plane, a grid of units,
 * a transparent block and a HUD. BuildDemoScene creates everything and returns a DemoScene holding
 * plain pointers to the parts that callers may want to change later. AnimateDemoScene then turns
 * the units, using the pointers collected during the build, so those objects must still exist when
 * it is called.
 */
#include "platform/window/DemoScene.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

Material& MakeMaterial(Engine& engine, const Color& c, bool transparent = false) {
    auto& m = engine.CreateAsset<Material>();
    m.color(c);
    m.transparent(transparent);
    return m;
}

// The mesh and material are set by address, so shapes given the same material share it, and
// changing its colour changes them all.
GameObject& MakeShape(Engine& engine, const char* name, PrimitiveType type, Material& material,
                      const Vector3& position, const Vector3& scale) {
    GameObject& g = engine.CreateGameObject(name);
    g.transform().position(position);
    g.transform().localScale(scale);
    auto& r = g.AddComponent<MeshRenderer>();
    r.mesh(&Mesh::GetPrimitive(type));
    r.sharedMaterial(&material);
    return g;
}

RectTransform& MakeRect(Engine& engine, Transform& parent, const char* name, Vector2 anchor, Vector2 pivot,
                        Vector2 position, Vector2 size) {
    GameObject& g = engine.CreateGameObject(name, &parent);
    auto& rect = g.AddComponent<RectTransform>();
    // Both anchors get the same point, so the rect hangs from a single spot on its parent instead
    // of stretching between two.
    rect.anchorMin(anchor);
    rect.anchorMax(anchor);
    rect.pivot(pivot);
    rect.sizeDelta(size);
    rect.anchoredPosition(position);
    return rect;
}

Image& MakeImage(Engine& engine, Transform& parent, const char* name, Vector2 anchor, Vector2 pivot,
                 Vector2 position, Vector2 size, const Color& color) {
    RectTransform& r = MakeRect(engine, parent, name, anchor, pivot, position, size);
    auto& image = r.gameObject().AddComponent<Image>();
    image.color(color);
    // HUD images are decoration, so they are kept from catching pointer hits.
    image.raycastTarget(false);
    return image;
}

}  // namespace

Vector2 DemoScene::HealthBarPoint() const {
    // Returns the origin when the bar or its rect is missing, as in a DemoScene that was never
    // built.
    if (!healthBar || !healthBar->rectTransform()) return {0, 0};
    const Rect r = healthBar->rectTransform()->GetScreenRect();
    // The point lies a tenth of the way along the bar, at half its height: a bar at x 100 and y 50
    // sized 308 by 18 gives (130.8, 59).
    return {r.x + r.width * 0.1f, r.y + r.height * 0.5f};
}

DemoScene BuildDemoScene(Engine& engine, const DemoSceneOptions& options) {
    DemoScene scene;
    GameObject& cam = engine.CreateGameObject("Main Camera");
    cam.tag("MainCamera");
    cam.transform().position({0, 7, -16});
    cam.transform().eulerAngles({22, 0, 0});
    scene.camera = &cam.AddComponent<Camera>();
    scene.camera->clearFlags(CameraClearFlags::SolidColor);
    scene.camera->backgroundColor(options.sky);
    scene.camera->farClipPlane(300);

    Material& ground = MakeMaterial(engine, {0.32f, 0.55f, 0.25f, 1});
    MakeShape(engine, "Ground", PrimitiveType::Plane, ground, {0, 0, 10}, {6, 1, 6});
    Material& friendly = MakeMaterial(engine, {0.2f, 0.45f, 0.95f, 1});
    Material& foe = MakeMaterial(engine, {0.9f, 0.2f, 0.15f, 1});
    const int columns = 10;
    for (int i = 0; i < options.units; ++i) {
        const int row = i / columns, col = i % columns;
        const bool isFoe = (i % 2) == 1;
        // Columns are centred on x = 0, running from -11.7 to 11.7. Odd indices are foes, pushed 8
        // further along z: unit 13 is row 1, column 3, so x = (3 - 5) * 2.6 + 1.3 = -3.9 and z = 3
        // + 8 = 11.
        const Vector3 at(float(col - columns / 2) * 2.6f + 1.3f, 0.6f,
                         float(row) * 3.0f + (isFoe ? 8.0f : 0.0f));
        GameObject& unit =
            MakeShape(engine, isFoe ? "Foe" : "Friend", isFoe ? PrimitiveType::Sphere : PrimitiveType::Cube,
                      isFoe ? foe : friendly, at, {1.2f, 1.2f, 1.2f});
        scene.units.push_back(&unit);
    }
    Material& glass = MakeMaterial(engine, {1.0f, 0.9f, 0.2f, 0.45f}, true);
    MakeShape(engine, "Glass", PrimitiveType::Cube, glass, {-4, 1.5f, 4}, {2, 3, 0.4f});

    GameObject& canvasObject = engine.CreateGameObject("HUD");
    canvasObject.AddComponent<RectTransform>();
    scene.canvas = &canvasObject.AddComponent<Canvas>();
    Transform& hud = canvasObject.transform();
    // Anchor and pivot are both the top left corner, so the offset is measured from there to the
    // frame's own corner.
    scene.healthFrame = &MakeImage(engine, hud, "Health Frame", {0, 1}, {0, 1}, {24, -24}, {320, 30},
                                   {0.08f, 0.08f, 0.1f, 0.85f});
    // Centred in the 320 by 30 frame, the 308 by 18 bar leaves a border of 6 on each side.
    scene.healthBar = &MakeImage(engine, scene.healthFrame->transform(), "Health Bar", {0.5f, 0.5f},
                                 {0.5f, 0.5f}, {0, 0}, {308, 18}, {0.15f, 0.85f, 0.25f, 1});
    scene.healthBar->fillMethod(FillMethod::Horizontal);
    scene.healthBar->fillAmount(options.health);
    const Color cross{1.0f, 0.95f, 0.2f, 1};
    scene.crosshair =
        &MakeImage(engine, hud, "Crosshair", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {44, 5}, cross);
    // The upright stroke is a child of the flat one, so moving scene.crosshair moves the whole
    // cross.
    MakeImage(engine, scene.crosshair->transform(), "Crosshair Vertical", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
              {5, 44}, cross);
    scene.cooldown =
        &MakeImage(engine, hud, "Cooldown", {1, 0}, {1, 0}, {-30, 30}, {90, 90}, {1, 1, 1, 0.8f});
    scene.cooldown->fillMethod(FillMethod::Radial360);
    scene.cooldown->fillOrigin(2);
    scene.cooldown->fillAmount(0.65f);
    // The health frame ends 54 below the top edge (24 + 30), so starting at 60 leaves a gap of 6.
    RectTransform& labelRect = MakeRect(engine, hud, "Label", {0, 1}, {0, 1}, {24, -60}, {400, 40});
    scene.label = &labelRect.gameObject().AddComponent<Text>();
    scene.label->text("Drone Strike  HP 70");
    scene.label->fontSize(26);
    scene.label->color({1, 1, 1, 1});
    scene.label->raycastTarget(false);
    return scene;
}

void AnimateDemoScene(DemoScene& scene, float t) {
    for (std::size_t i = 0; i < scene.units.size(); ++i) {
        Transform& tr = scene.units[i]->transform();
        // The angle is computed from t rather than added to, so the same t gives the same pose
        // however often this is called. Each unit is 15 degrees ahead of the one before: at t = 3,
        // unit 2 faces 120 + 30 = 150.
        tr.eulerAngles({0, t * 40.0f + float(i) * 15.0f, 0});
    }
}

}  // namespace platform
