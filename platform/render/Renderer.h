#pragma once
// Renderer: makes an object visible. It draws on the layer of its object, with its shared materials
// (one draw per material; none gives one draw with no material, which the backend shows as its default
// surface), and is culled by its world-space `bounds`.
//
// Enabled renderers on active objects are kept in a process-wide list (one engine renders at a time) that
// the render system walks; the list's order is not the scene order.
//
// Visibility: a renderer is visible while some camera (one rendered on demand included) drew it in the
// last rendered frame. When that changes, at the end of the frame's render step, the enabled behaviours
// of its object that implement VisibilityListener hear OnBecameVisible / OnBecameInvisible. Disabling a
// renderer makes it invisible without a notification.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/Material.h"

namespace platform {

class Mesh;
class RenderSystem;

// Implemented by behaviours that want to hear when their object's renderer comes into or leaves view.
class VisibilityListener {
public:
    virtual ~VisibilityListener() = default;
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
};

class Renderer : public Behaviour {
public:
    ~Renderer() override;

    // The renderers enabled on active objects now.
    static std::span<Renderer* const> enabledRenderers();

    const std::vector<Ref<Material>>& sharedMaterials() const { return sharedMaterials_; }
    void sharedMaterials(std::vector<Ref<Material>> materials) { sharedMaterials_ = std::move(materials); }
    // The first material, or null.
    Material* sharedMaterial() const;
    // Replaces the first material (adds one when there is none).
    void sharedMaterial(Material* material);

    int layer() const;
    // Drawn by some camera in the last rendered frame.
    bool isVisible() const { return isVisible_; }
    // World-space box around what this renderer draws.
    virtual Bounds bounds() const = 0;
    // The geometry to draw, or null when there is nothing to draw.
    virtual Mesh* drawMesh() const = 0;

    void Serialize(Archive& archive) override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    Renderer() = default;

private:
    friend class RenderSystem;
    void Unregister();
    std::uint64_t seenFrame_ = 0;
    bool isVisible_ = false;
    std::vector<Ref<Material>> sharedMaterials_;
    std::ptrdiff_t slot_ = -1;
};

}  // namespace platform
