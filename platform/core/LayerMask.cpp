/*
 * Keeps the process-wide table of layer names and translates between names, indices and bit masks.
 * The lookups and setters share one array, where an empty string marks a layer without a name.
 */
#include "platform/core/LayerMask.h"

#include "platform/core/Archive.h"

namespace platform {

namespace {
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

// The view points into the shared table, so renaming or resetting that layer invalidates it.
std::string_view LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Names()[std::size_t(layer)];
}

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings; without this test an empty name would match the first of
    // them.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (Names()[std::size_t(i)] == name) return i;
    return -1;
}

std::int32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    // Unknown names add no bit. {"Default", "UI"} gives 1 | 32 = 33.
    for (auto n : names)
        if (int l = NameToLayer(n); l >= 0) mask |= 1u << l;
    return static_cast<std::int32_t>(mask);
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer >= 0 && layer < kLayerCount) Names()[std::size_t(layer)] = std::move(name);
}

void LayerMask::ResetLayerNames() {
    auto& n = Names();
    for (auto& s : n) s.clear();
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
}

void LayerMask::Serialize(Archive& ar) { ar.Field("m_Bits", value); }

}  // namespace platform
