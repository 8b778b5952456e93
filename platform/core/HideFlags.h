/*
 * Defines combinable flag bits and the operators that mix and test them without casts at the call
 * site.
 */
#pragma once
#include <cstdint>

namespace platform {

// Bit set telling tools and lookups how to treat an object.
enum class HideFlags : std::uint32_t {
    None = 0,
    HideInHierarchy = 1,
    HideInInspector = 2,
    DontSaveInEditor = 4,
    NotEditable = 8,
    DontSaveInBuild = 16,
    DontUnloadUnusedAsset = 32,
    // 4 + 16 + 32, so HasAny(flags, DontSave) is true when just one of the three is set.
    DontSave = 52,
    // DontSave plus 1 and 8.
    HideAndDontSave = 61,
};

constexpr HideFlags operator|(HideFlags a, HideFlags b) {
    return HideFlags(std::uint32_t(a) | std::uint32_t(b));
}
constexpr HideFlags operator&(HideFlags a, HideFlags b) {
    return HideFlags(std::uint32_t(a) & std::uint32_t(b));
}
// Masking keeps the result within the six defined bits: ~DontSave is 63 - 52 = 11.
constexpr HideFlags operator~(HideFlags a) { return HideFlags(~std::uint32_t(a) & 63u); }
constexpr bool HasAny(HideFlags set, HideFlags bits) { return (std::uint32_t(set) & std::uint32_t(bits)) != 0; }

}  // namespace platform
