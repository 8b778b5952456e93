#pragma once
// InputRecorder: wraps any source, passes its frames on unchanged (after the same clean-up the input
// system applies) and writes every frame's input to a file as it goes. The file is an input timeline
// (docs/input-format.md) holding the changes from frame to frame: an axis value when it changed, the
// actions that produce each button's went down / went up / held, the pointer position when it moved.
// Frame 0 is the first frame recorded; the last frame recorded always has an entry, so the timeline's
// length is the number of frames recorded. Played by ReplayInputSource, it gives the input system the
// same state in every frame, starting from nothing held; floats are written in their shortest exact
// form. A recording started while a button is held shows its press at frame 0.
//
// Writing allocates only when a name is seen for the first time. Close (or the destructor) finishes
// the file; a frame filled after Close is passed on but not recorded.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/InputSource.h"

namespace platform {

namespace detail {
class InputFileWriter;
}

class InputRecorder final : public InputSource {
public:
    // Throws InputFileError when the file cannot be created. `inner` is not owned (null records
    // empty frames).
    InputRecorder(InputSource* inner, const std::filesystem::path& file);
    ~InputRecorder() override;
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    void Fill(InputFrame& frame) override;
    // Finishes the file. Throws InputFileError when writing failed.
    void Close();

    bool recording() const { return writer_ != nullptr; }
    std::int64_t framesRecorded() const { return frame_; }
    const std::filesystem::path& file() const { return path_; }

private:
    struct Tracked {
        std::string name;
        float axis = 0;
        bool held = false;
    };
    Tracked& Track(std::vector<Tracked>& list, std::string_view name);

    InputSource* inner_;
    std::filesystem::path path_;
    std::ofstream out_;
    std::unique_ptr<detail::InputFileWriter> writer_;
    std::int64_t frame_ = 0;
    std::vector<Tracked> axes_;
    std::vector<Tracked> buttons_;
    glm::vec2 pointerPosition_{0, 0};
    bool pointerHeld_ = false;
    bool backHeld_ = false;
};

}  // namespace platform
