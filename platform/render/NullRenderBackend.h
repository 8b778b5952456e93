#pragma once
// NullRenderBackend: draws nothing and keeps the current frame's passes and draws, in the order they were
// handed over, so tests (and headless tools) can ask what was drawn. A frame's lists are cleared when the
// next frame begins; cameras rendered on demand between frames are added to the last frame's lists.
// Allocates nothing once its lists have grown to the frame's size.
#include <cstddef>
#include <span>
#include <vector>

#include "platform/render/RenderBackend.h"

namespace platform {

class NullRenderBackend final : public RenderBackend {
public:
    struct Pass {
        CameraPass pass;
        std::size_t firstItem = 0;
        std::size_t itemCount = 0;
    };

    // Room for a busy battle's draws from the start, so a frame that draws more than any before it
    // does not have to grow the lists mid-mission.
    NullRenderBackend() {
        passes_.reserve(16);
        items_.reserve(4096);
    }

    void BeginFrame() override;
    void DrawCamera(const CameraPass& pass, std::span<const DrawItem> items) override;

    std::span<const Pass> passes() const { return passes_; }
    std::span<const DrawItem> drawList() const { return items_; }
    // The draws of one recorded pass.
    std::span<const DrawItem> DrawsOf(const Pass& pass) const {
        return {items_.data() + pass.firstItem, pass.itemCount};
    }
    // How many draws of this frame came from `renderer` (through any camera, or only through `camera`).
    int CountDraws(const Renderer* renderer, const Camera* camera = nullptr) const;
    int frameCount() const { return frames_; }
    void Clear();

private:
    std::vector<Pass> passes_;
    std::vector<DrawItem> items_;
    int frames_ = 0;
};

}  // namespace platform
