// Clips in content: a data asset naming its WAV file, read through the asset database; broken files
// fail the asset's load with a message naming the file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "WavBuilder.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RegisterAudioTypes.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/Instantiate.h"
#include "platform/reflect/TypeRegistry.h"
#include "tests/support/TestEngine.h"

namespace audiotest {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Gives each test an engine and an empty scratch content root. A test writes its files first, then
// opens an AssetDatabase on root and loads by paths relative to it.
class AudioClipContentTest : public platform::testing::EngineTest {
protected:
    void SetUp() override {
        // The JSON names its types as text, such as "AudioClip", so they must be in the global
        // registry before a test loads anything. SetUp runs once per test, so one process may
        // register them repeatedly.
        platform::RegisterAudioTypes(platform::TypeRegistry::Global());
        // The process id keeps test programs running at the same time out of each other's files.
        // Tests within one process share the path, which works because TearDown empties it between
        // them.
        root = fs::temp_directory_path() / ("ds-audio-" + std::to_string(::getpid()));
        // Creates root and its audio folder in one call. Write needs both, since an output stream
        // does not create missing directories.
        fs::create_directories(root / "audio");
    }
    void TearDown() override {
        fs::remove_all(root);
        EngineTest::TearDown();
    }
    void Write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
        // Binary mode keeps the bytes exactly as given on every platform. The stream closes when
        // the function returns, so the file is complete before a database reads it.
        std::ofstream out(root / path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    void Write(const std::string& path, const std::string& text) {
        Write(path, std::vector<std::uint8_t>(text.begin(), text.end()));
    }
    // The path is pasted into the JSON without escaping, so it must not contain quotes or
    // backslashes.
    static std::string ClipAsset(const std::string& wav) {
        return R"({ "type": "AudioClip", "fields": { "path": ")" + wav + R"(" } })";
    }
    fs::path root;
};

// Unlike the other tests, this one reads the game's real content folder. Without DS_SOURCE_DIR it
// looks below the current directory, so the working directory then has to be the source root.
TEST_F(AudioClipContentTest, TheGamesClipsAreSmallMonoWavFiles) {
    const char* source = std::getenv("DS_SOURCE_DIR");
    const fs::path dir = fs::path(source ? source : ".") / "content" / "audio";
    struct Case {
        const char* file;
        float seconds;
    };
    std::uintmax_t total = 0;
    for (const Case& c : {Case{"shot.wav", 0.15f}, Case{"click.wav", 0.04f}, Case{"blast.wav", 0.6f},
                          Case{"music-loop.wav", 4.0f}}) {
        platform::AudioClip clip;
        std::string error;
        ASSERT_TRUE(clip.LoadFromFile(dir / c.file, error)) << c.file << ": " << error;
        EXPECT_NEAR(clip.length(), c.seconds, 0.01f) << c.file;
        EXPECT_EQ(clip.frequency(), 22050);
        EXPECT_EQ(clip.channels(), 1);
        EXPECT_EQ(clip.samples(), std::int64_t(clip.data()->samples.size()));
        total += fs::file_size(dir / c.file);
    }
    // The limit is 307200 bytes for all four files. The lengths above add up to 4.79 s, which at
    // 22050 Hz, mono and 16 bits would be about 211 KB, so a stereo or 44100 Hz music loop would
    // break it.
    EXPECT_LT(total, 300u * 1024u);
}

TEST_F(AudioClipContentTest, ClipAssetsNameTheirWavFileByContentPath) {
    Write("audio/ping.wav", WavBuilder::Mono16(800, 8000));
    Write("audio/ping.asset.json", ClipAsset("audio/ping.wav"));
    platform::AssetDatabase db(root);
    platform::ContentErrors errors;
    auto* clip = db.LoadAsset<platform::AudioClip>("audio/ping.asset.json", &errors);
    // The load may fail without recording an error, so the message checks for an empty list before
    // reading errors[0].
    ASSERT_NE(clip, nullptr) << (errors.empty() ? "" : errors[0].ToString());
    // 800 frames at 8000 Hz last 0.1 s.
    EXPECT_FLOAT_EQ(clip->length(), 0.1f);
    EXPECT_EQ(clip->samples(), 800);
    // The second path spells the same file with "./" in it. Getting the same pointer back shows
    // that paths are normalised before the lookup, so one file cannot become two clips.
    EXPECT_EQ(db.LoadAsset("audio/./ping.asset.json"), clip) << "one clip per file";
}

TEST_F(AudioClipContentTest, BrokenOrMissingWavFilesAreContentErrors) {
    std::vector<std::uint8_t> cut = WavBuilder::Mono16(50, 8000);
    // The full file has 144 bytes: 44 of headers and 100 of samples. Cutting it to 60 keeps the
    // headers intact but leaves 16 of the 100 sample bytes the data chunk announces.
    cut.resize(60);
    Write("audio/cut.wav", cut);
    Write("audio/text.wav", std::string("just some text"));
    struct Case {
        const char* wav;
        const char* message;
    };
    const Case cases[] = {{"audio/cut.wav", "truncated WAV file"},
                          {"audio/text.wav", "not a WAV file"},
                          {"audio/none.wav", "audio/none.wav"},
                          {"../outside.wav", "outside"}};
    platform::AssetDatabase db(root);
    // These failures are expected and are checked through the errors argument, so the reporter
    // does nothing with them.
    db.SetErrorReporter([](const platform::ContentError&) {});
    int i = 0;
    for (const Case& c : cases) {
        // Each case gets its own asset file, so no load can be answered from an earlier case.
        const std::string asset = "audio/bad" + std::to_string(i++) + ".asset.json";
        Write(asset, ClipAsset(c.wav));
        platform::ContentErrors errors;
        EXPECT_EQ(db.LoadAsset(asset, &errors), nullptr) << c.wav;
        ASSERT_FALSE(errors.empty()) << c.wav;
        EXPECT_THAT(errors[0].message, HasSubstr(c.message)) << c.wav;
        // The error is filed under the JSON asset that was asked for, not under the WAV file it
        // names.
        EXPECT_EQ(errors[0].file, asset);
    }
}

TEST_F(AudioClipContentTest, ASourceInATemplateNamesItsClipByPathAndPlaysIt) {
    Write("audio/ping.wav", WavBuilder::Mono16(800, 8000));
    Write("audio/ping.asset.json", ClipAsset("audio/ping.wav"));
    Write("audio/Speaker.template.json", R"({ "root": { "id": 1, "name": "Speaker", "components": [
        { "id": 2, "type": "AudioSource", "fields": {
            "clip": {"asset": "audio/ping.asset.json"}, "pitch": -1, "volume": 0.5, "loop": true,
            "ignoreListenerPause": true } } ] } })");
    // The system has to exist before the copy is made, because the source starts playing as it
    // comes alive.
    auto& audio = engine().AddSystem<platform::AudioSystem>();
    platform::AssetDatabase db(root);
    platform::ContentErrors errors;
    platform::GameObject* speaker = db.LoadTemplate("audio/Speaker.template.json", &errors);
    ASSERT_NE(speaker, nullptr) << (errors.empty() ? "" : errors[0].ToString());
    auto& copy = platform::Instantiate(*speaker);
    auto* source = copy.GetComponent<platform::AudioSource>();
    ASSERT_NE(source, nullptr);
    // The clip reference resolves to the database's own object, so sources naming the same asset
    // share one clip.
    EXPECT_EQ(source->clip().get(), db.LoadAsset("audio/ping.asset.json"));
    EXPECT_FLOAT_EQ(source->pitch(), platform::AudioSource::kMinPitch) << "a negative authored pitch clamps";
    EXPECT_TRUE(source->isPlaying()) << "playOnAwake by default";
    EXPECT_TRUE(source->loop());
    EXPECT_TRUE(source->ignoreListenerPause());
    // The loaded template holds an AudioSource too, yet the count is 1: only the instantiated copy
    // takes part in playback.
    EXPECT_EQ(audio.sourceCount(), 1u);
}

}  // namespace
}  // namespace audiotest
