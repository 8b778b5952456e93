/*
 * Passes a source's frames through while writing what changed since the previous one. Fill
 * compares the frame with the remembered axis values, held states and pointer position, sends the
 * differences to the writer and updates what it remembers. Recording lasts as long as writer_
 * exists, and Close ends it.
 */
#include "platform/input/InputRecorder.h"

#include "platform/core/Log.h"
#include "platform/input/InputFileError.h"
#include "platform/input/internal/InputFileWriter.h"

namespace platform {

InputRecorder::InputRecorder(InputSource* inner, const std::filesystem::path& file)
    : inner_(inner), path_(file), out_(file, std::ios::binary | std::ios::trunc) {
    if (!out_) throw InputFileError(path_.string(), "/", "cannot create the recording");
    writer_ = std::make_unique<detail::InputFileWriter>(out_);
    writer_->BeginFile();
}

InputRecorder::~InputRecorder() {
    // An exception must not leave a destructor, so a failure is only logged here; call Close
    // directly to have it thrown.
    try {
        Close();
    } catch (const std::exception& e) {
        Log::Error(e.what());
    }
}

InputRecorder::Tracked& InputRecorder::Track(std::vector<Tracked>& list, std::string_view name) {
    for (auto& t : list)
        if (t.name == name) return t;
    return list.emplace_back(Tracked{std::string(name)});
}

void InputRecorder::Fill(InputFrame& frame) {
    if (inner_) inner_->Fill(frame);
    frame.Sanitize();
    if (!writer_) return;
    detail::InputFileWriter& w = *writer_;
    const std::int64_t f = frame_++;

    // New names are registered first, so the loop below covers names the frame leaves out. An axis
    // at 0.5 that goes missing is written as 0.
    for (const AxisSample& a : frame.axes()) Track(axes_, a.name);
    for (Tracked& t : axes_) {
        const AxisSample* a = frame.FindAxis(t.name);
        const float value = a ? a->value : 0.0f;
        if (value != t.axis) w.Axis(f, t.name, value);
        t.axis = value;
    }

    for (const ButtonSample& b : frame.buttons()) Track(buttons_, b.name);
    for (Tracked& t : buttons_) {
        const ButtonSample* b = frame.FindButton(t.name);
        const ButtonState state = ResolveKey(t.held, b ? b->key : KeySample{});
        w.Button(f, t.name, detail::ActionsFor(t.held, state).view());
        t.held = state.held;
    }

    if (frame.pointer.position != pointerPosition_) w.PointerPosition(f, frame.pointer.position);
    pointerPosition_ = frame.pointer.position;
    const ButtonState pointer = ResolveKey(pointerHeld_, frame.pointer.key);
    w.PointerActions(f, detail::ActionsFor(pointerHeld_, pointer).view());
    pointerHeld_ = pointer.held;

    const ButtonState back = ResolveKey(backHeld_, frame.back);
    w.BackActions(f, detail::ActionsFor(backHeld_, back).view());
    backHeld_ = back.held;

    w.EndFrame();
}

void InputRecorder::Close() {
    if (!writer_) return;
    // Gives a quiet last frame an empty entry. With 10 frames recorded and the last entry at 6,
    // frame 9 is added to keep the length.
    if (frame_ > 0 && writer_->lastFrame() != frame_ - 1) {
        writer_->Frame(frame_ - 1);
        writer_->EndFrame();
    }
    writer_->EndFile();
    // Dropped before the stream check, so if that throws, the destructor's Close returns at once.
    writer_.reset();
    out_.close();
    if (out_.fail()) throw InputFileError(path_.string(), "/", "writing the recording failed");
}

}  // namespace platform
