/*
 * Stores a frame's axes and buttons in vectors where only the first `count` entries are live; the
 * rest are spare slots kept for their string storage. Clear resets the counts, Append takes spare
 * slots back, and FindIn scans only the live part, so names left from earlier frames are not
 * found.
 */
#include "platform/input/InputFrame.h"

#include <cmath>

namespace platform {

namespace {

template <class Items>
auto FindIn(Items& items, std::size_t count, std::string_view name) -> decltype(&items[0]) {
    for (std::size_t i = 0; i < count; ++i)
        if (items[i].name == name) return &items[i];
    return nullptr;
}

// Reuses a slot past `count` (keeping its string's storage) before growing the vector.
template <class Sample>
Sample& Append(std::vector<Sample>& items, std::size_t& count, std::string_view name) {
    if (count == items.size()) items.emplace_back();
    // A reused slot still holds an earlier frame's value or key, so the caller must assign it, as
    // SetAxis and SetButton do.
    Sample& s = items[count++];
    s.name.assign(name);
    return s;
}

}  // namespace

void InputFrame::Clear() {
    axisCount_ = 0;
    buttonCount_ = 0;
    pointer = {};
    back = {};
}

void InputFrame::SetAxis(std::string_view name, float value) {
    AxisSample* a = FindIn(axes_, axisCount_, name);
    if (!a) a = &Append(axes_, axisCount_, name);
    a->value = value;
}

void InputFrame::SetButton(std::string_view name, KeySample key) {
    ButtonSample* b = FindIn(buttons_, buttonCount_, name);
    if (!b) b = &Append(buttons_, buttonCount_, name);
    b->key = key;
}

const AxisSample* InputFrame::FindAxis(std::string_view name) const {
    return FindIn(axes_, axisCount_, name);
}

const ButtonSample* InputFrame::FindButton(std::string_view name) const {
    return FindIn(buttons_, buttonCount_, name);
}

void InputFrame::Sanitize() {
    for (std::size_t i = 0; i < axisCount_; ++i)
        if (!std::isfinite(axes_[i].value)) axes_[i].value = 0;
    // One bad coordinate discards both: (NaN, 5) becomes (0, 0).
    if (!std::isfinite(pointer.position.x) || !std::isfinite(pointer.position.y)) pointer.position = {0, 0};
}

}  // namespace platform
