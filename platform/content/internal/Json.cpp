#include "platform/content/internal/Json.h"

#include <fmt/format.h>

#include <cmath>
#include <deque>
#include <limits>
#include <unordered_set>
#include <vector>

namespace platform::content {

namespace {

std::string CleanParseMessage(std::string_view what) {
    // Drops nlohmann's "[json.exception.parse_error.101] " prefix.
    if (!what.empty() && what.front() == '[') {
        std::size_t end = what.find("] ");
        if (end != std::string_view::npos) what = what.substr(end + 2);
    }
    return std::string(what);
}

// Builds the document from parser events. Compared with the library's DOM parser it refuses documents
// nested deeper than kMaxJsonDepth (at linear cost; the library's callback hook is quadratic on long
// arrays) and reports every key given twice in one object instead of keeping the last.
class DocumentBuilder final : public nlohmann::json_sax<Json> {
public:
    DocumentBuilder(Json& root, const std::string& file, ContentErrors& errors)
        : root_(root), file_(file), errors_(errors) {}

    bool null() override { return Put(Json(nullptr)); }
    bool boolean(bool v) override { return Put(Json(v)); }
    bool number_integer(number_integer_t v) override { return Put(Json(v)); }
    bool number_unsigned(number_unsigned_t v) override { return Put(Json(v)); }
    bool number_float(number_float_t v, const string_t&) override { return Put(Json(v)); }
    bool string(string_t& v) override { return Put(Json(std::move(v))); }
    bool binary(binary_t& v) override { return Put(Json::binary(std::move(v))); }

    bool start_object(std::size_t) override { return Open(Json::object()); }
    bool start_array(std::size_t) override { return Open(Json::array()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(string_t& k) override {
        Frame& top = stack_.back();
        if (IsNewKey(top, k)) {
            top.duplicate = false;
        } else {
            errors_.push_back({file_, ChildPath(PathOf(stack_.size() - 1), k),
                               fmt::format("the key '{}' is given twice in this object", k)});
            top.duplicate = true;
        }
        top.key = std::move(k);
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        errors_.push_back({file_, "/", "malformed JSON: " + CleanParseMessage(ex.what())});
        return false;
    }

    bool tooDeep() const { return tooDeep_; }

private:
    struct Frame {
        Json* node;
        std::string key;  // the member being read (objects)
        bool duplicate = false;
        std::unordered_set<std::string> keys;
    };

    // Small objects (nearly all) are searched directly; a set of keys is made once an object grows, so
    // the check stays linear for objects of any size.
    static constexpr std::size_t kKeysSearchedDirectly = 16;
    static bool IsNewKey(Frame& top, const std::string& k) {
        const auto& members = top.node->get_ref<const Json::object_t&>();
        if (top.keys.empty() && members.size() < kKeysSearchedDirectly) {
            for (const auto& [key, value] : members)
                if (key == k) return false;
            return true;
        }
        if (top.keys.empty())
            for (const auto& [key, value] : members) top.keys.insert(key);
        return top.keys.insert(k).second;
    }

    // Where the next value goes: the root, the end of an array, or the current member of an object.
    Json* Slot(Json value) {
        if (stack_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Frame& top = stack_.back();
        if (top.node->is_array()) {
            auto& a = top.node->get_ref<Json::array_t&>();
            a.push_back(std::move(value));
            return &a.back();
        }
        auto& o = top.node->get_ref<Json::object_t&>();
        if (top.duplicate) {
            // The second value replaces nothing: the file is refused, the first value stays for messages.
            scratch_.push_back(std::move(value));
            return &scratch_.back();
        }
        // The keys are known to be new, so skip ordered_map's own linear search for them.
        o.Json::object_t::Container::emplace_back(top.key, std::move(value));
        return &o.back().second;
    }
    bool Put(Json value) {
        Slot(std::move(value));
        return true;
    }
    bool Open(Json container) {
        if (static_cast<int>(stack_.size()) >= kMaxJsonDepth) {
            tooDeep_ = true;
            errors_.push_back(
                {file_, "/", fmt::format("malformed JSON: nested deeper than {} levels", kMaxJsonDepth)});
            return false;
        }
        Json* node = Slot(std::move(container));
        stack_.push_back(Frame{node, {}, false, {}});
        return true;
    }
    bool Close() {
        stack_.pop_back();
        return true;
    }
    // JSON pointer of the container at `depth` of the stack.
    std::string PathOf(std::size_t depth) const {
        std::string path = "/";
        for (std::size_t i = 0; i < depth; ++i) {
            const Frame& f = stack_[i];
            path = f.node->is_array() ? ChildPath(path, f.node->size() - 1) : ChildPath(path, f.key);
        }
        return path;
    }

    Json& root_;
    const std::string& file_;
    ContentErrors& errors_;
    std::vector<Frame> stack_;
    std::deque<Json> scratch_;  // values of duplicate keys; a deque keeps them in place while they fill
    bool tooDeep_ = false;
};

}  // namespace

bool ParseJson(std::string_view text, const std::string& file, Json& out, ContentErrors& errors) {
    const std::size_t before = errors.size();
    Json doc;
    bool ok = false;
    {
        DocumentBuilder builder(doc, file, errors);
        try {
            ok = Json::sax_parse(text.begin(), text.end(), &builder, nlohmann::detail::input_format_t::json,
                                 /*strict=*/true, /*ignore_comments=*/true);
        } catch (const Json::exception& e) {
            errors.push_back({file, "/", "malformed JSON: " + CleanParseMessage(e.what())});
            ok = false;
        }
    }
    if (ok && errors.size() == before) {
        out = std::move(doc);
        return true;
    }
    if (errors.size() == before) errors.push_back({file, "/", "malformed JSON"});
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

std::string BadIdMessage(const Json& value) {
    if (value.is_number_unsigned())
        return fmt::format("the id {} is out of range (ids go up to {})", value.get<std::uint64_t>(),
                           std::numeric_limits<std::int64_t>::max());
    if (value.is_number_float() && std::nearbyint(value.get<double>()) == value.get<double>())
        return fmt::format("the id {} is out of range or not written as an integer", value.dump());
    return "expected an integer id, got " + KindOfJson(value);
}

}  // namespace platform::content
