/*
 * Keeps the process-wide list of enabled renderers and the shared material slots. Enabling appends
 * a renderer and stores its position in `slot_`; disabling or destroying it uses that position to
 * remove it without a search. A slot of -1 means not listed, which makes repeated calls harmless.
 */
#include "platform/render/Renderer.h"

#include "platform/core/Archive.h"
#include "platform/core/GameObject.h"

namespace platform {
namespace {

std::vector<Renderer*>& Enabled() {
    static std::vector<Renderer*> list;
    return list;
}

}  // namespace

Renderer::~Renderer() {
    Unregister();
}

// A view of the live list: enabling or disabling a renderer changes it, so do not run callbacks
// while walking it.
std::span<Renderer* const> Renderer::enabledRenderers() {
    return {Enabled().data(), Enabled().size()};
}

Material* Renderer::sharedMaterial() const {
    return sharedMaterials_.empty() ? nullptr : sharedMaterials_.front().get();
}

void Renderer::sharedMaterial(Material* material) {
    if (sharedMaterials_.empty())
        sharedMaterials_.emplace_back(material);
    else
        sharedMaterials_.front() = material;
}

int Renderer::layer() const {
    return gameObject().layer();
}

void Renderer::OnEnable() {
    if (slot_ >= 0) return;
    auto& list = Enabled();
    slot_ = std::ptrdiff_t(list.size());
    list.push_back(this);
}

void Renderer::OnDisable() {
    Unregister();
    isVisible_ = false;
}

void Renderer::Unregister() {
    if (slot_ < 0) return;
    auto& list = Enabled();
    // Swap with the last entry: O(1), and the moved renderer learns its new slot.
    Renderer* last = list.back();
    list[std::size_t(slot_)] = last;
    last->slot_ = slot_;
    list.pop_back();
    // Must come after the swap: when this renderer is itself the last entry, the line that updates
    // `last` writes to this same slot.
    slot_ = -1;
}

void Renderer::Serialize(Archive& ar) {
    Behaviour::Serialize(ar);
    ar.Field("materials", sharedMaterials_);
}

}  // namespace platform
