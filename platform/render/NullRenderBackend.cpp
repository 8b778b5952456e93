/*
 * Records each camera pass and appends its draws to one flat list for the frame, which can then be
 * queried.
 */
#include "platform/render/NullRenderBackend.h"

namespace platform {

void NullRenderBackend::BeginFrame() {
    Clear();
    ++frames_;
}

void NullRenderBackend::Clear() {
    passes_.clear();
    items_.clear();
}

void NullRenderBackend::DrawCamera(const CameraPass& pass, std::span<const DrawItem> items) {
    // The list's size before the append is this pass's first item, so the pass must be recorded
    // first.
    passes_.push_back({pass, items_.size(), items.size()});
    items_.insert(items_.end(), items.begin(), items.end());
}

int NullRenderBackend::CountDraws(const Renderer* renderer, const Camera* camera) const {
    int n = 0;
    for (const DrawItem& d : items_)
        if (d.renderer == renderer && (!camera || d.camera == camera)) ++n;
    return n;
}

}  // namespace platform
