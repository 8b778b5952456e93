/*
 * Sizes and places a UI tree for the screen, a camera or the world, and maps points between the
 * two. Layout on an active root canvas drives the root rect first, then walks the active children,
 * handing each rect and size down. Enabled canvases share one list, maintained by OnEnable,
 * OnDisable and the destructor. The point conversions pass to the root canvas, so a nested one
 * answers with the root's mode and camera.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Archive.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/internal/ComponentLookup.h"

namespace platform {
namespace {

std::vector<Canvas*>& Registry() {
    // Built on first use, so the list exists when the first canvas registers, whatever the order
    // of static initialisation.
    static std::vector<Canvas*> canvases;
    return canvases;
}
// Counts from 1, which leaves 0 for a canvas that was never enabled.
std::uint64_t nextSequence = 1;

constexpr EnumEntry kRenderModes[] = {{"ScreenSpaceOverlay", 0}, {"ScreenSpaceCamera", 1}, {"WorldSpace", 2}};
constexpr EnumEntry kScaleModes[] = {{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}};

bool Positive(float v) {
    return std::isfinite(v) && v > 0;
}

// Writes only the parts that differ, so driving an unchanged canvas leaves its Transform
// untouched.
void SetPose(Transform& t, const Vector3& position, const Quaternion& rotation, float scale) {
    if (t.rotation() != rotation) t.rotation(rotation);
    if (t.position() != position) t.position(position);
    Vector3 s(scale, scale, scale);
    if (t.localScale() != s) t.localScale(s);
}

}  // namespace

// Parents before children, each against its parent's rect and size found on the way down.
void Canvas::LayoutTree(GameObject& object, const RectTransform* rect, const Vector2& size,
                        std::size_t& slot) {
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        GameObject& child = object.childAt(i);
        // Inactive children are skipped before slot advances, so switching one on or off shifts
        // the slots after it. RectAt notices this by comparing the object and refills them.
        if (!child.activeSelf()) continue;
        // An object without a rect still takes a slot, and its children are laid out with no
        // parent rect and a zero size.
        if (auto* childRect = RectAt(child, slot++))
            LayoutTree(child, childRect, childRect->LayoutIn(rect, size), slot);
        else
            LayoutTree(child, nullptr, {0, 0}, slot);
    }
}

// What FindRect gives for the object. A remembered rect still exists (none was destroyed since the
// slots were filled) and is still the object's first rect unless its destroy was requested since:
// components are only ever appended, and a rect belongs to one object for its whole life.
RectTransform* Canvas::RectAt(GameObject& child, std::size_t slot) {
    if (slot < rectSlots_.size()) {
        RectSlot& s = rectSlots_[slot];
        if (s.object == &child && s.rect && !s.rect->destroyRequested()) return s.rect;
        s = {&child, ui_detail::FindRect(child)};
        return s.rect;
    }
    // Slots are asked for in rising order from 0, so slot equals the vector's size here and the
    // append lands at that index.
    RectTransform* found = ui_detail::FindRect(child);
    rectSlots_.push_back({&child, found});  // grows with the tree, then is reused
    return found;
}

std::span<const EnumEntry> EnumEntries(RenderMode*) {
    return kRenderModes;
}
std::span<const EnumEntry> EnumEntries(CanvasScaleMode*) {
    return kScaleModes;
}

Canvas::~Canvas() {
    Unregister();
}

std::span<Canvas* const> Canvas::allCanvases() {
    return Registry();
}

Camera* Canvas::worldCamera() const {
    return worldCamera_.get();
}
void Canvas::worldCamera(Camera* c) {
    worldCamera_ = c;
}

float Canvas::ComputeScaleFactor(float w, float h) const {
    w = Positive(w) ? std::max(w, 1.0f) : 1.0f;
    h = Positive(h) ? std::max(h, 1.0f) : 1.0f;
    float s = 1.0f;
    if (uiScaleMode_ == CanvasScaleMode::ConstantPixelSize) {
        s = scaleFactor_;
    } else if (Positive(referenceResolution_.x) && Positive(referenceResolution_.y)) {
        float match = std::isfinite(matchWidthOrHeight_) ? math::Clamp01(matchWidthOrHeight_) : 0.0f;
        float logW = std::log2(w / referenceResolution_.x);
        float logH = std::log2(h / referenceResolution_.y);
        // For 1600 x 600 against a reference of 800 x 600, logW is 1 and logH is 0. A match of 0
        // gives 2, 1 gives 1, and 0.5 gives about 1.41, where a plain average of the ratios would
        // give 1.5.
        s = std::exp2(logW + (logH - logW) * match);
    }
    // Catches a zero, negative or overflowed scale, since DriveRoot divides by the result.
    return Positive(s) ? s : 1.0f;
}

bool Canvas::isRootCanvas() const {
    // Only enabled ancestors count, so disabling an outer canvas can make a nested one a root.
    for (GameObject* g = gameObject().parentObject(); g; g = g->parentObject())
        if (Canvas* c = ui_detail::FindCanvas(*g); c && c->enabled()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    // The climb does not stop at the first match, so the last one found is the outermost. With no
    // enabled canvas above, this one is its own root.
    for (GameObject* g = gameObject().parentObject(); g; g = g->parentObject())
        if (Canvas* c = ui_detail::FindCanvas(*g); c && c->enabled()) root = c;
    return root;
}

RenderMode Canvas::effectiveRenderMode() const {
    if (renderMode_ == RenderMode::ScreenSpaceCamera) {
        Camera* cam = worldCamera_.get();
        if (!cam || !cam->isActiveAndEnabled()) return RenderMode::ScreenSpaceOverlay;
    }
    return renderMode_;
}

Camera* Canvas::eventCamera() const {
    switch (effectiveRenderMode()) {
        case RenderMode::ScreenSpaceOverlay:
            return nullptr;
        case RenderMode::ScreenSpaceCamera:
            return worldCamera_.get();
        case RenderMode::WorldSpace:
            if (Camera* cam = worldCamera_.get(); cam && cam->isActiveAndEnabled()) return cam;
            // Reached when worldCamera is disabled or inactive too, not just when it is unset.
            return Camera::main();
    }
    return nullptr;
}

Vector2 Canvas::WorldToScreenPoint(const Vector3& world) const {
    if (const Canvas* root = const_cast<Canvas*>(this)->rootCanvas(); root != this)
        return root->WorldToScreenPoint(world);
    return RootWorldToScreenPoint(world, eventCamera());
}

Vector2 Canvas::RootWorldToScreenPoint(const Vector3& world, const Camera* eventCamera) {
    Vector2 s(world.x, world.y);
    if (eventCamera) {
        Vector3 p = eventCamera->WorldToScreenPoint(world);
        s = {p.x, p.y};
    }
    if (!std::isfinite(s.x) || !std::isfinite(s.y)) return {0, 0};
    return s;
}

bool Canvas::ScreenPointToRay(const Vector2& screen, Vector3& origin, Vector3& direction) const {
    if (const Canvas* root = const_cast<Canvas*>(this)->rootCanvas(); root != this)
        return root->ScreenPointToRay(screen, origin, direction);
    if (Camera* cam = eventCamera()) {
        Ray ray = cam->ScreenPointToRay({screen.x, screen.y, 0});
        origin = ray.origin;
        direction = ray.direction;
        return true;
    }
    origin = {screen.x, screen.y, 0};
    direction = {0, 0, 1};
    return false;
}

void Canvas::DriveRoot(RectTransform& rect) {
    RenderMode mode = effectiveRenderMode();
    if (mode == RenderMode::WorldSpace) {
        // Size and pose stay as authored in this mode. The scale is reset so that one from an
        // earlier screen mode does not linger.
        effectiveScale_ = 1.0f;
        rect.UpdateLayout();
        return;
    }
    Camera* cam = mode == RenderMode::ScreenSpaceCamera ? worldCamera_.get() : nullptr;
    float w = float(std::max(1, cam ? cam->pixelWidth() : Screen::width()));
    // At least one pixel, so the division by h further down cannot be by zero.
    float h = float(std::max(1, cam ? cam->pixelHeight() : Screen::height()));
    float s = ComputeScaleFactor(w, h);
    effectiveScale_ = s;
    rect.anchorMin_ = {0, 0};
    rect.anchorMax_ = {0, 0};
    rect.pivot_ = {0.5f, 0.5f};
    // A 1920 x 1080 screen at s = 2 gives a rect of 960 x 540 units, which the overlay pose,
    // scaled by 2, stretches back over every pixel.
    rect.sizeDelta_ = {w / s, h / s};
    Transform& t = transform();
    if (!cam) {
        SetPose(t, {w * 0.5f, h * 0.5f, 0}, math::Identity(), s);
    } else {
        const Transform& ct = cam->transform();
        float distance = Positive(planeDistance_) ? planeDistance_ : 100.0f;
        // Height of the camera's view at the plane. With a 90 degree field of view and a distance
        // of 100 it is 2 * 100 * tan(45 degrees) = 200 world units. The clamp keeps the half angle
        // below 90 degrees, where the tangent has no finite value.
        float worldHeight =
            cam->orthographic()
                ? 2.0f * std::fabs(cam->orthographicSize())
                : 2.0f * distance * std::tan(std::clamp(cam->fieldOfView(), 1e-3f, 179.0f) * 0.5f * kDeg2Rad);
        // The rect is h / s units tall, so this factor makes it exactly worldHeight tall in the
        // world: 200 units over 1000 pixels at s = 1 gives 0.2.
        float worldScale = worldHeight * s / h;
        if (!Positive(worldScale)) worldScale = 1.0f;
        SetPose(t, ct.position() + ct.forward() * distance, ct.rotation(), worldScale);
    }
    // Comes after SetPose so that the pose it adopts is the new one.
    rect.AdoptTransform();
}

void Canvas::Layout() {
    if (!isActiveAndEnabled() || !isRootCanvas()) return;
    auto* rect = ui_detail::FindRect(gameObject());
    // The root goes first because its children are laid out against the size this leaves.
    if (rect) DriveRoot(*rect);
    // Remembered pointers are dropped before the walk once any rect has been destroyed, because
    // RectAt dereferences them to test destroyRequested.
    if (rectSlotsDestroyed_ != RectTransform::destroyedCount()) {
        rectSlots_.clear();
        rectSlotsDestroyed_ = RectTransform::destroyedCount();
    }
    std::size_t slot = 0;
    LayoutTree(gameObject(), rect, rect ? rect->size() : Vector2(0, 0), slot);
}

void Canvas::Serialize(Archive& ar) {
    Behaviour::Serialize(ar);
    ar.Field("renderMode", renderMode_);
    ar.Field("worldCamera", worldCamera_);
    ar.Field("planeDistance", planeDistance_);
    ar.Field("sortingOrder", sortingOrder_);
    ar.Field("uiScaleMode", uiScaleMode_);
    ar.Field("scaleFactor", scaleFactor_);
    ar.Field("referenceResolution", referenceResolution_);
    ar.Field("matchWidthOrHeight", matchWidthOrHeight_);
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    if (registered_) return;
    Registry().push_back(this);
    registered_ = true;
    // Each enable takes a fresh number, so switching a canvas off and on moves it behind the
    // others in enable order.
    enableSequence_ = nextSequence++;
}

void Canvas::OnDisable() {
    Unregister();
}

// Runs from both OnDisable and the destructor; the flag makes a second call do nothing. Removing
// this way keeps the remaining canvases in their order.
void Canvas::Unregister() {
    if (!registered_) return;
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
    registered_ = false;
}

}  // namespace platform
