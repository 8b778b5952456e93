/*
 * Converts input timelines between JSON text and a list of frame entries sorted by index. Parse
 * lets nlohmann::json build a tree, and Parser then walks it, checking values and stopping at the
 * first problem with an InputFileError that points to the spot. Parser adds entries through At,
 * the same call that code building a timeline by hand uses, so order and merging work alike for
 * both. ToJson passes the entries to InputFileWriter, while Load and Save wrap Parse and ToJson in
 * file access.
 */
#include "platform/input/InputTimeline.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/input/InputFileError.h"
#include "platform/input/internal/InputFileWriter.h"

namespace platform {

namespace {

// Numbers are read straight into floats (strtof), so the shortest text of a float reads back to that
// exact float.
using Json =
    nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

// Finds the button's entry or adds one at the end, so buttons keep the order in which they were
// first named. The reference is good until another button is added.
TimelineButton& ButtonEntry(std::vector<TimelineButton>& buttons, std::string_view name) {
    for (auto& b : buttons)
        if (b.name == name) return b;
    return buttons.emplace_back(TimelineButton{std::string(name), {}});
}

// Escapes a key for use in a JSON pointer: "a/b~c" becomes "a~1b~0c". Working in a single pass
// keeps the added "~" from being escaped again.
std::string Escape(std::string_view token) {
    std::string out;
    for (char c : token) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

class Parser {
public:
    explicit Parser(const std::string& file) : file_(file) {}

    [[noreturn]] void Fail(const std::string& path, const std::string& message) const {
        // An empty path means the document root, which is reported as "/".
        throw InputFileError(file_, path.empty() ? "/" : path, message);
    }

    InputTimeline Read(const Json& root) {
        if (!root.is_object()) Fail("", "expected an object with \"frames\"");
        // Objects are std::map, so keys are visited in sorted order. When a file has several
        // problems, the one reported need not be the first in the text.
        for (auto& [key, value] : root.items()) {
            if (key == "version") {
                // The version may be left out, but if present it must be the integer 1; 1.0 is a
                // floating-point value and is refused.
                if (!value.is_number_integer() || value.get<std::int64_t>() != 1)
                    Fail("/version", "unsupported version (expected 1)");
            } else if (key == "description") {
                if (!value.is_string()) Fail("/description", "expected a string");
            } else if (key != "frames") {
                Fail("/" + Escape(key), "unknown key");
            }
        }
        auto frames = root.find("frames");
        if (frames == root.end()) Fail("", "missing \"frames\"");
        if (!frames->is_array()) Fail("/frames", "expected an array of frame entries");
        InputTimeline timeline;
        for (std::size_t i = 0; i < frames->size(); ++i)
            ReadFrame((*frames)[i], "/frames/" + std::to_string(i), timeline);
        return timeline;
    }

private:
    void ReadFrame(const Json& entry, const std::string& path, InputTimeline& timeline) {
        if (!entry.is_object()) Fail(path, "expected a frame entry (an object)");
        auto f = entry.find("frame");
        if (f == entry.end()) Fail(path, "missing \"frame\"");
        // The index is read ahead of the loop because the other keys need the entry to write into,
        // and "axes", "back" and "buttons" sort before "frame".
        const std::int64_t index = FrameIndex(*f, path + "/frame");
        // Entries may come in any order. Two with the same index share one frame: later axis
        // values and pointer positions replace earlier ones, while actions are appended. A further
        // At may move the frames, so this reference is used for one entry only.
        InputTimelineFrame& frame = timeline.At(index);
        for (auto& [key, value] : entry.items()) {
            const std::string at = path + "/" + Escape(key);
            if (key == "frame") continue;
            if (key == "axes")
                ReadAxes(value, at, frame);
            else if (key == "buttons")
                ReadButtons(value, at, frame);
            else if (key == "pointer")
                ReadPointer(value, at, frame);
            else if (key == "back")
                ReadActions(value, at, frame.backActions);
            else
                Fail(at, "unknown key (expected frame, axes, buttons, pointer or back)");
        }
    }

    std::int64_t FrameIndex(const Json& value, const std::string& path) const {
        // The parser stores integers without a minus sign as unsigned, so this test must come
        // first: is_number_integer() is true for them as well. What reaches the second test was
        // written with a minus sign, and a value such as 3.0 falls through to the last message.
        if (value.is_number_unsigned()) {
            const auto u = value.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                Fail(path, "frame index too large");
            return static_cast<std::int64_t>(u);
        }
        if (value.is_number_integer())
            Fail(path, "negative frame index " + std::to_string(value.get<std::int64_t>()));
        Fail(path, "expected a frame index (a non-negative integer)");
    }

    float Number(const Json& value, const std::string& path) const {
        if (!value.is_number()) Fail(path, "expected a number");
        // Integers are accepted too and rounded to the nearest float, so 16777217 is read as
        // 16777216.
        const float v = value.get<float>();
        if (!std::isfinite(v)) Fail(path, "number out of range");
        return v;
    }

    void CheckName(const std::string& name, const std::string& path) const {
        // The path then ends in an empty token, for example "/frames/0/axes/".
        if (name.empty()) Fail(path, "empty name");
    }

    void ReadAxes(const Json& value, const std::string& path, InputTimelineFrame& frame) const {
        if (!value.is_object()) Fail(path, "expected an object of axis values");
        for (auto& [name, v] : value.items()) {
            const std::string at = path + "/" + Escape(name);
            CheckName(name, at);
            frame.SetAxis(name, Number(v, at));
        }
    }

    void ReadButtons(const Json& value, const std::string& path, InputTimelineFrame& frame) const {
        if (!value.is_object()) Fail(path, "expected an object of button actions");
        for (auto& [name, v] : value.items()) {
            const std::string at = path + "/" + Escape(name);
            CheckName(name, at);
            // The entry is made before the actions are read, so an empty array leaves a button
            // with no actions.
            ReadActions(v, at, ButtonEntry(frame.buttons, name).actions);
        }
    }

    void ReadPointer(const Json& value, const std::string& path, InputTimelineFrame& frame) const {
        if (!value.is_object()) Fail(path, "expected an object with position and / or action");
        for (auto& [key, v] : value.items()) {
            const std::string at = path + "/" + Escape(key);
            if (key == "position") {
                if (!v.is_array() || v.size() != 2) Fail(at, "expected [x, y] in screen pixels");
                // Braces fix the evaluation order, so a bad x is reported before a bad y.
                frame.PointerAt({Number(v[0], at + "/0"), Number(v[1], at + "/1")});
            } else if (key == "action") {
                ReadActions(v, at, frame.pointerActions);
            } else {
                Fail(at, "unknown key (expected position or action)");
            }
        }
    }

    // Appends the actions to `out` in the order written, without clearing it. A lone word and an
    // array of words are both accepted, and "click" is stored as a press followed by a release:
    // ["release", "click"] gives Release, Press, Release.
    void ReadActions(const Json& value, const std::string& path, std::vector<KeyAction>& out) const {
        auto one = [&](const Json& word, const std::string& at) {
            if (!word.is_string()) Fail(at, "expected \"press\", \"release\" or \"click\"");
            const auto& s = word.get_ref<const std::string&>();
            if (s == "press")
                out.push_back(KeyAction::Press);
            else if (s == "release")
                out.push_back(KeyAction::Release);
            else if (s == "click")
                out.insert(out.end(), {KeyAction::Press, KeyAction::Release});
            else
                Fail(at, "unknown action \"" + s + "\" (expected press, release or click)");
        };
        if (value.is_array()) {
            for (std::size_t i = 0; i < value.size(); ++i) one(value[i], path + "/" + std::to_string(i));
        } else {
            one(value, path);
        }
    }

    const std::string& file_;
};

}  // namespace

// One value is kept per axis name, the last one set. Like the other builders, it returns the frame
// so that calls can be chained.
InputTimelineFrame& InputTimelineFrame::SetAxis(std::string_view name, float value) {
    for (auto& a : axes)
        if (a.name == name) {
            a.value = value;
            return *this;
        }
    axes.push_back({std::string(name), value});
    return *this;
}

// The action is recorded as given, without checking whether the button is already held.
InputTimelineFrame& InputTimelineFrame::Press(std::string_view button) {
    ButtonEntry(buttons, button).actions.push_back(KeyAction::Press);
    return *this;
}

InputTimelineFrame& InputTimelineFrame::Release(std::string_view button) {
    ButtonEntry(buttons, button).actions.push_back(KeyAction::Release);
    return *this;
}

InputTimelineFrame& InputTimelineFrame::Click(std::string_view button) {
    return Press(button).Release(button);
}

InputTimelineFrame& InputTimelineFrame::PointerAt(glm::vec2 position) {
    // A frame whose position is not set has none written by ToJson, which differs from setting (0,
    // 0).
    pointerPosition = position;
    return *this;
}

InputTimelineFrame& InputTimelineFrame::PressPointer() {
    pointerActions.push_back(KeyAction::Press);
    return *this;
}

InputTimelineFrame& InputTimelineFrame::ReleasePointer() {
    pointerActions.push_back(KeyAction::Release);
    return *this;
}

InputTimelineFrame& InputTimelineFrame::ClickPointer() {
    return PressPointer().ReleasePointer();
}

InputTimelineFrame& InputTimelineFrame::PressBack() {
    backActions.push_back(KeyAction::Press);
    return *this;
}

InputTimelineFrame& InputTimelineFrame::ReleaseBack() {
    backActions.push_back(KeyAction::Release);
    return *this;
}

InputTimelineFrame& InputTimelineFrame::TapBack() {
    return PressBack().ReleaseBack();
}

// Returns the entry for `frame`, inserting it where the order by index is kept. With entries 0, 5
// and 9, At(7) finds 9 as the first one not below 7 and inserts before it, while At(5) returns the
// existing entry. An insertion can invalidate references from earlier calls.
InputTimelineFrame& InputTimeline::At(std::int64_t frame) {
    if (frame < 0) throw std::invalid_argument("negative frame index " + std::to_string(frame));
    auto it = std::lower_bound(frames_.begin(), frames_.end(), frame,
                               [](const InputTimelineFrame& f, std::int64_t i) { return f.frame < i; });
    if (it != frames_.end() && it->frame == frame) return *it;
    it = frames_.insert(it, InputTimelineFrame{});
    // Set at once, because the next binary search depends on the indices being in order.
    it->frame = frame;
    return *it;
}

InputTimeline InputTimeline::Parse(std::string_view json, const std::string& fileName) {
    Json root;
    try {
        root = Json::parse(json.begin(), json.end(), nullptr, /*allow_exceptions=*/true,
                           /*ignore_comments=*/true);
    } catch (const Json::parse_error& e) {
        throw InputFileError(fileName, "/", std::string("malformed JSON: ") + e.what());
    } catch (const Json::exception& e) {  // a number too large for a float, found while parsing
        throw InputFileError(fileName, "/", std::string("number out of range: ") + e.what());
    }
    return Parser(fileName).Read(root);
}

InputTimeline InputTimeline::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw InputFileError(file.string(), "/", "cannot open the file");
    std::ostringstream text;
    // An empty file yields an empty string, which Parse reports as malformed JSON.
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

std::string InputTimeline::ToJson() const {
    std::ostringstream out;
    detail::InputFileWriter w(out);
    w.BeginFile();
    for (const auto& f : frames_) {
        // Opened even for an entry with no input, since such an entry may be there only to mark
        // the timeline's length.
        w.Frame(f.frame);
        for (const auto& a : f.axes) w.Axis(f.frame, a.name, a.value);
        for (const auto& b : f.buttons) w.Button(f.frame, b.name, b.actions);
        if (f.pointerPosition) w.PointerPosition(f.frame, *f.pointerPosition);
        w.PointerActions(f.frame, f.pointerActions);
        w.BackActions(f.frame, f.backActions);
        w.EndFrame();
    }
    w.EndFile();
    return out.str();
}

void InputTimeline::Save(const std::filesystem::path& file) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) throw InputFileError(file.string(), "/", "cannot write the file");
    out << ToJson();
    // Pushes the buffered text out now, so that a failure such as a full disk shows in the check
    // below; the stream's destructor would not report it.
    out.flush();
    if (!out) throw InputFileError(file.string(), "/", "cannot write the file");
}

}  // namespace platform
