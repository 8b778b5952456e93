// Bad input files are reported with the file and the JSON path of the problem.
#include <fstream>

#include "platform/input/InputFileError.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/ReplayInputSource.h"
#include "tests/platform/input/InputTestSupport.h"

namespace platform::testing {
namespace {

class InputFileErrorTest : public InputTest {};

TEST_F(InputFileErrorTest, BadTimelinesNameTheFileAndPath) {
    // One unreadable timeline with the JSON path and part of the message it must produce.
    struct Case {
        const char* json;
        const char* path;
        const char* message;  // a part of the message
    };
    // Paths are JSON Pointers, with "/" for the document itself. Inside a key, "~" is written "~0"
    // and "/" is written "~1", so the axis "a/b~" appears as a~1b~0. Errors found while reading
    // the JSON text, such as a stray comma or 1e300, are reported at the root; the others name the
    // exact value.
    const std::vector<Case> cases = {
        {R"({"frames": [ {"frame": 0,, } ]})", "/", "malformed JSON"},
        {"", "/", "malformed JSON"},
        {"[]", "/", "expected an object"},
        {R"({})", "/", "missing \"frames\""},
        {R"({"frames": {}})", "/frames", "expected an array"},
        {R"({"frames": [], "version": 2})", "/version", "unsupported version"},
        {R"({"frames": [], "extra": 1})", "/extra", "unknown key"},
        {R"({"frames": [3]})", "/frames/0", "expected a frame entry"},
        {R"({"frames": [{"axes": {}}]})", "/frames/0", "missing \"frame\""},
        {R"({"frames": [{"frame": 0}, {"frame": -4}]})", "/frames/1/frame", "negative frame index -4"},
        {R"({"frames": [{"frame": 1.5}]})", "/frames/0/frame", "non-negative integer"},
        {R"({"frames": [{"frame": "2"}]})", "/frames/0/frame", "non-negative integer"},
        {R"({"frames": [{"frame": 0, "axes": []}]})", "/frames/0/axes", "expected an object"},
        {R"({"frames": [{"frame": 0, "axes": {"Mouse X": "fast"}}]})", "/frames/0/axes/Mouse X",
         "expected a number"},
        {R"({"frames": [{"frame": 0, "axes": {"H": 1e300}}]})", "/", "out of range"},
        {R"({"frames": [{"frame": 0, "axes": {"a/b~": true}}]})", "/frames/0/axes/a~1b~0",
         "expected a number"},
        {R"({"frames": [{"frame": 0, "axes": {"": 1}}]})", "/frames/0/axes/", "empty name"},
        {R"({"frames": [{"frame": 0, "buttons": {"Fire1": "hold"}}]})", "/frames/0/buttons/Fire1",
         "unknown action"},
        {R"({"frames": [{"frame": 0, "buttons": {"Fire1": ["press", 1]}}]})", "/frames/0/buttons/Fire1/1",
         "expected \"press\""},
        {R"({"frames": [{"frame": 0, "pointer": {"position": [1]}}]})", "/frames/0/pointer/position",
         "[x, y]"},
        {R"({"frames": [{"frame": 0, "pointer": {"position": [1, null]}}]})", "/frames/0/pointer/position/1",
         "expected a number"},
        {R"({"frames": [{"frame": 0, "pointer": {"click": true}}]})", "/frames/0/pointer/click",
         "unknown key"},
        {R"({"frames": [{"frame": 0, "back": true}]})", "/frames/0/back", "expected \"press\""},
        {R"({"frames": [{"frame": 0, "Buttons": {}}]})", "/frames/0/Buttons", "unknown key"},
    };
    for (const Case& c : cases) {
        try {
            // The name only labels the errors; the JSON comes from the string.
            InputTimeline::Parse(c.json, "level1.input.json");
            // Reached only when nothing was thrown. It records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const InputFileError& e) {
            EXPECT_EQ(e.file(), "level1.input.json") << c.json;
            EXPECT_EQ(e.path(), c.path) << c.json;
            EXPECT_NE(e.message().find(c.message), std::string::npos) << c.json << " -> " << e.what();
            // A search limited to position 0 tests for a prefix: what() must begin with the file,
            // then the path, then the message.
            EXPECT_EQ(std::string(e.what()).rfind("level1.input.json: " + std::string(c.path) + ": ", 0), 0u);
        }
    }
}

TEST_F(InputFileErrorTest, MissingAndUnwritableFiles) {
    const auto missing = TempFile("does-not-exist.json");
    // Removes a leftover of an earlier run, so the file is really missing.
    std::filesystem::remove(missing);
    try {
        ReplayInputSource replay(missing);
        ADD_FAILURE() << "a missing file was accepted";
    } catch (const InputFileError& e) {
        EXPECT_EQ(e.file(), missing.string());
        EXPECT_EQ(e.path(), "/");
    }
    const auto dir = TempFile("dir");
    std::filesystem::create_directories(dir);
    // A directory cannot be opened as a file for writing. The recorder has to report that on
    // construction, before any input is recorded and lost.
    EXPECT_THROW(InputRecorder(&input, dir), InputFileError);
    EXPECT_THROW(InputTimeline().Save(dir), InputFileError);
}

TEST_F(InputFileErrorTest, TruncatedRecordingIsAnErrorNotACrash) {
    const auto path = TempFile("rec.json");
    {
        // Records a single frame: Fill passes the pressed button through the recorder, and Close
        // finishes the file before it is read back below.
        InputRecorder rec(&input, path);
        input.Press("Fire1");
        InputFrame f;
        rec.Fill(f);
        rec.Close();
    }
    std::string text;
    {
        // The inner scope closes the reader before the same file is overwritten.
        std::ifstream in(path);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Cuts at a third, at half and three characters before the end, where nearly everything is
    // present but the JSON is not closed.
    for (std::size_t cut : {text.size() / 3, text.size() / 2, text.size() - 3}) {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the replay opens it.
        std::ofstream(path, std::ios::trunc) << text.substr(0, cut);
        // The braces matter: with parentheses the statement would declare a new variable called
        // path instead of opening the file.
        EXPECT_THROW(ReplayInputSource{path}, InputFileError) << cut;
    }
}

}  // namespace
}  // namespace platform::testing
