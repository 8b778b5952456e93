#pragma once
// Layers: 32 named layers (0 to 31) shared by physics and rendering. Names are set by content
// (project settings); layers 0, 1, 2, 4 and 5 carry the customary built-in names until then.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

class Archive;

struct LayerMask {
    std::int32_t value = 0;

    static constexpr int kLayerCount = 32;
    static std::string_view LayerToName(int layer);
    // -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    static std::int32_t GetMask(std::initializer_list<std::string_view> names);
    static void SetLayerName(int layer, std::string name);
    static void ResetLayerNames();

    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value & (1u << layer)) != 0; }
    static LayerMask Everything() { return {-1}; }
    friend bool operator==(const LayerMask&, const LayerMask&) = default;
    void Serialize(Archive& archive);
};

// Bits of GameObject::staticFlags.
enum class StaticFlags : std::uint32_t {
    None = 0,
    ContributeGI = 1,
    OccluderStatic = 2,
    BatchingStatic = 4,
    NavigationStatic = 8,
    OccludeeStatic = 16,
    OffMeshLinkGeneration = 32,
    ReflectionProbeStatic = 64,
};

}  // namespace platform
