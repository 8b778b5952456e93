/*
 * Streams an input file as JSON text, item by item. BeginFile comes first, then the items of each
 * frame followed by EndFrame, then EndFile. Frame opens an entry and Enter opens and closes the
 * objects inside it; frameOpen_, section_ and firstInSection_ tell which commas and braces are
 * due. ActionsFor prepares the input, turning a button's state into the actions to write.
 */
#include "platform/input/internal/InputFileWriter.h"

#include <charconv>

namespace platform::detail {

// Toggles held until the wanted edges have occurred and the end state matches. From not held, a
// state with down, up and held all set gives press, release, press; from held, one with only down
// and held set gives release, press.
KeyActions ActionsFor(bool wasHeld, ButtonState state) {
    KeyActions a;
    bool held = wasHeld, pressed = false, released = false;
    while ((state.down && !pressed) || (state.up && !released) || held != state.held) {
        // Two toggles already set both pressed and released, so only a mismatch in held can ask
        // for a third; the bound keeps items in range.
        if (a.count == 3) break;
        held = !held;
        (held ? pressed : released) = true;
        a.items[a.count++] = held ? KeyAction::Press : KeyAction::Release;
    }
    return a;
}

void InputFileWriter::BeginFile() {
    out_ << "{\n  \"version\": 1,\n  \"frames\": [";
}

void InputFileWriter::EndFile() {
    EndFrame();
    out_ << (anyFrame_ ? "\n  ]\n}\n" : "]\n}\n");
    out_.flush();
}

void InputFileWriter::Frame(std::int64_t frame) {
    // While an entry is open the frame argument is ignored, so EndFrame must come before the first
    // item of another frame.
    if (frameOpen_) return;
    out_ << (anyFrame_ ? ",\n    {\"frame\": " : "\n    {\"frame\": ");
    WriteInt(frame);
    frameOpen_ = true;
    anyFrame_ = true;
    lastFrame_ = frame;
}

void InputFileWriter::Enter(std::int64_t frame, Section section, std::string_view key) {
    Frame(frame);
    // Returning to a section closed earlier in the entry would write its key twice, hence the
    // fixed item order. Back actions use Section::None: a plain value without braces.
    if (section != section_ || section == Section::None) {
        if (section_ != Section::None) out_ << '}';
        section_ = section;
        out_ << ", ";
        WriteString(key);
        out_ << ": ";
        if (section != Section::None) out_ << '{';
        firstInSection_ = true;
    }
}

void InputFileWriter::Axis(std::int64_t frame, std::string_view name, float value) {
    Enter(frame, Section::Axes, "axes");
    if (!firstInSection_) out_ << ", ";
    firstInSection_ = false;
    WriteString(name);
    out_ << ": ";
    WriteFloat(value);
}

void InputFileWriter::Button(std::int64_t frame, std::string_view name, std::span<const KeyAction> actions) {
    // Returning before Enter keeps a button without actions from opening an entry or a section.
    if (actions.empty()) return;
    Enter(frame, Section::Buttons, "buttons");
    if (!firstInSection_) out_ << ", ";
    firstInSection_ = false;
    WriteString(name);
    out_ << ": ";
    WriteActions(actions);
}

void InputFileWriter::PointerPosition(std::int64_t frame, glm::vec2 position) {
    Enter(frame, Section::Pointer, "pointer");
    if (!firstInSection_) out_ << ", ";
    firstInSection_ = false;
    out_ << "\"position\": [";
    WriteFloat(position.x);
    out_ << ", ";
    WriteFloat(position.y);
    out_ << ']';
}

void InputFileWriter::PointerActions(std::int64_t frame, std::span<const KeyAction> actions) {
    if (actions.empty()) return;
    Enter(frame, Section::Pointer, "pointer");
    if (!firstInSection_) out_ << ", ";
    firstInSection_ = false;
    out_ << "\"action\": ";
    WriteActions(actions);
}

void InputFileWriter::BackActions(std::int64_t frame, std::span<const KeyAction> actions) {
    if (actions.empty()) return;
    Enter(frame, Section::None, "back");
    WriteActions(actions);
}

void InputFileWriter::EndFrame() {
    if (!frameOpen_) return;
    if (section_ != Section::None) out_ << '}';
    out_ << '}';
    frameOpen_ = false;
    section_ = Section::None;
}

void InputFileWriter::WriteString(std::string_view s) {
    static constexpr char kHex[] = "0123456789abcdef";
    out_ << '"';
    for (char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out_ << '\\' << c;
        } else if (u < 0x20) {
            const char esc[] = {'\\', 'u', '0', '0', kHex[u >> 4], kHex[u & 15]};
            out_.write(esc, sizeof esc);
        } else {
            out_ << c;
        }
    }
    out_ << '"';
}

void InputFileWriter::WriteFloat(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out_.write(buf, r.ptr - buf);
}

void InputFileWriter::WriteInt(std::int64_t v) {
    // The longest 64-bit value takes 20 characters with its sign. to_chars adds no terminator, so
    // the length comes from r.ptr.
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out_.write(buf, r.ptr - buf);
}

void InputFileWriter::WriteActions(std::span<const KeyAction> actions) {
    auto word = [](KeyAction a) { return a == KeyAction::Press ? "\"press\"" : "\"release\""; };
    if (actions.size() == 1) {
        out_ << word(actions[0]);
    } else if (actions.size() == 2 && actions[0] == KeyAction::Press && actions[1] == KeyAction::Release) {
        // Only press then release is a click; release then press is written as an array, which
        // keeps the order.
        out_ << "\"click\"";
    } else {
        out_ << '[';
        for (std::size_t i = 0; i < actions.size(); ++i) out_ << (i ? ", " : "") << word(actions[i]);
        out_ << ']';
    }
}

}  // namespace platform::detail
