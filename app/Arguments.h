#pragma once
// Command-line values that CLI11 would take too loosely: a frame count or a seed is a whole number from
// 0 to 2^64 - 1, written in decimal digits only (no sign, no spaces); "-1" and values past 64 bits are
// refused instead of wrapping.
#include <cstdint>
#include <optional>
#include <string_view>

namespace app {

// Exit codes of every dronestrike command.
enum ExitCode : int {
    kExitOk = 0,
    kExitContentOrGameError = 1,  // content errors, a missing content tree, errors logged while playing
    kExitUsage = 2,               // a malformed command line or a value out of range
};

std::optional<std::uint64_t> ParseUnsigned64(std::string_view text);

}  // namespace app
