#include "platform/content/internal/Json.h"

#include <limits>

namespace platform::content {

namespace {

struct TooDeep {};

std::string CleanParseMessage(std::string_view what) {
    // Drops nlohmann's "[json.exception.parse_error.101] " prefix.
    if (!what.empty() && what.front() == '[') {
        std::size_t end = what.find("] ");
        if (end != std::string_view::npos) what = what.substr(end + 2);
    }
    return std::string(what);
}

}  // namespace

bool ParseJson(std::string_view text, const std::string& file, Json& out, ContentErrors& errors) {
    auto guard = [](int depth, Json::parse_event_t, Json&) {
        if (depth > kMaxJsonDepth) throw TooDeep{};
        return true;
    };
    try {
        out =
            Json::parse(text.begin(), text.end(), guard, /*allow_exceptions=*/true, /*ignore_comments=*/true);
        return true;
    } catch (const Json::parse_error& e) {
        errors.push_back({file, "/", "malformed JSON: " + CleanParseMessage(e.what())});
    } catch (const TooDeep&) {
        errors.push_back(
            {file, "/", "malformed JSON: nested deeper than " + std::to_string(kMaxJsonDepth) + " levels"});
    } catch (const Json::exception& e) {
        errors.push_back({file, "/", "malformed JSON: " + CleanParseMessage(e.what())});
    }
    out = Json();
    return false;
}

std::string KindOfJson(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::binary:
            return "binary data";
        case Json::value_t::discarded:
            return "nothing";
    }
    return "?";
}

std::string ChildPath(const std::string& parent, std::string_view key) {
    std::string out = parent == "/" ? std::string() : parent;
    out += '/';
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::string ChildPath(const std::string& parent, std::size_t index) {
    return (parent == "/" ? std::string() : parent) + '/' + std::to_string(index);
}

bool ReadLocalId(const Json& value, std::int64_t& id) {
    if (value.is_number_unsigned()) {
        auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return false;
        id = static_cast<std::int64_t>(u);
        return true;
    }
    if (value.is_number_integer()) {
        id = value.get<std::int64_t>();
        return true;
    }
    return false;
}

}  // namespace platform::content
