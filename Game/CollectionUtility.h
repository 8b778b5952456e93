#pragma once
// Helpers over random-access collections (std::vector, std::array, std::span, ...).
//
// GetRange(items, from, to) copies the items at indices `from` to `to`, both ends included (the
// same convention as RandomUtility::Range). Indices are clamped to the collection, so a range that
// reaches past either end yields the part that exists; a range with `from` > `to`, or one lying wholly
// outside the collection, yields an empty list.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <ranges>
#include <stdexcept>
#include <vector>

#include "platform/core/Random.h"

namespace Game {

class CollectionUtility {
public:
    CollectionUtility() = delete;

    // The item at an index drawn uniformly from 0 to size - 1. An empty collection has no item to
    // give: that throws std::out_of_range (reported by the calling component's callback) instead of
    // reading past the end.
    template <std::ranges::random_access_range R>
    static decltype(auto) GetRandom(R&& items) {
        const auto count = static_cast<std::int64_t>(std::ranges::size(items));
        if (count <= 0) throw std::out_of_range("CollectionUtility.GetRandom: the collection is empty");
        const std::int32_t last = static_cast<std::int32_t>(std::min<std::int64_t>(count, INT32_MAX));
        return std::ranges::begin(items)[platform::Random::Range(0, last)];
    }

    template <std::ranges::random_access_range R>
    static auto GetRange(const R& items, std::int32_t from, std::int32_t to) {
        using Item = std::ranges::range_value_t<R>;
        std::vector<Item> result;
        const auto count = static_cast<std::int64_t>(std::ranges::size(items));
        const std::int64_t first = std::max<std::int64_t>(from, 0);
        const std::int64_t last = std::min<std::int64_t>(to, count - 1);
        if (first > last) return result;
        auto begin = std::ranges::begin(items);
        result.assign(begin + first, begin + last + 1);
        return result;
    }
};

}  // namespace Game
