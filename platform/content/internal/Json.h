#pragma once
// Private to the content module: the JSON value type and small helpers shared by the archives and loaders.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/content/ContentError.h"

namespace platform::content {

// Key order is kept, so written files read like their authors wrote them and errors come in file order.
using Json = nlohmann::ordered_json;

// Documents nested deeper than this are refused: every walk over content stays far from the stack limit.
inline constexpr int kMaxJsonDepth = 96;

// Parses text (comments allowed). On failure adds one error naming the line and column and returns false.
bool ParseJson(std::string_view text, const std::string& file, Json& out, ContentErrors& errors);

// A parsed file, shared between the background parser and the builder.
struct ParsedFile {
    std::string path;
    std::shared_ptr<const Json> json;  // null when reading or parsing failed
    ContentErrors errors;
    std::string readError;  // set when the file could not be read (missing, outside the root)
};

std::string KindOfJson(const Json& value);
// JSON pointer of a member or element below `parent`.
std::string ChildPath(const std::string& parent, std::string_view key);
std::string ChildPath(const std::string& parent, std::size_t index);

// Reads an integer id ("id": 3); false when the value is not an integer or lies beyond a 64-bit id.
bool ReadLocalId(const Json& value, std::int64_t& id);
// Why ReadLocalId refused `value`: "expected an integer id, got a string" or "... is out of range".
std::string BadIdMessage(const Json& value);

}  // namespace platform::content
