#pragma once
// An engine with an input system fed by a scripted source, and a snapshot of the whole input state
// of one frame for comparing runs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "tests/support/TestEngine.h"

namespace platform::testing {

class InputTest : public EngineTest {
protected:
    InputTest() : system(InputSystem::Install(engine())) { system.SetSource(&input); }
    ~InputTest() override {
        std::error_code ignored;
        if (!tempDir_.empty()) std::filesystem::remove_all(tempDir_, ignored);
    }

    // A path in a folder of this test's own, removed when the test ends.
    std::filesystem::path TempFile(const std::string& name) {
        if (tempDir_.empty()) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            tempDir_ =
                std::filesystem::temp_directory_path() / ("ds-input-" + std::to_string(::getpid()) + "-" +
                                                          info->test_suite_name() + "." + info->name());
            std::filesystem::create_directories(tempDir_);
        }
        return tempDir_ / name;
    }

    ScriptedInputSource input;
    InputSystem& system;

private:
    std::filesystem::path tempDir_;
};

// Everything a reader could see in one frame, for the given names; floats compared bit for bit.
struct InputSnapshot {
    std::vector<std::uint32_t> axes;
    std::vector<ButtonState> buttons;
    std::uint32_t pointerX = 0, pointerY = 0;
    ButtonState pointer;
    ButtonState back;
    friend bool operator==(const InputSnapshot&, const InputSnapshot&) = default;

    static InputSnapshot Take(const InputSystem& s, const std::vector<std::string>& names) {
        InputSnapshot snap;
        for (const auto& n : names) {
            snap.axes.push_back(std::bit_cast<std::uint32_t>(s.GetAxis(n)));
            snap.buttons.push_back(s.GetButtonState(n));
        }
        snap.pointerX = std::bit_cast<std::uint32_t>(s.pointer().position.x);
        snap.pointerY = std::bit_cast<std::uint32_t>(s.pointer().position.y);
        snap.pointer = {s.pointer().pressed, s.pointer().down, s.pointer().up};
        snap.back = s.backKey();
        return snap;
    }
};

}  // namespace platform::testing

namespace platform {
inline void PrintTo(const ButtonState& b, std::ostream* os) {
    *os << "{held " << b.held << ", down " << b.down << ", up " << b.up << "}";
}
}  // namespace platform
