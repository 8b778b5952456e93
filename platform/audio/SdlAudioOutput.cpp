/*
 * Plays the sound system's snapshots through an SDL device. Opening checks the driver, opens the
 * device paused, starts it and hands the output object to the AudioSystem; from then on SDL calls
 * back for blocks of float samples. Each block acquires a snapshot, pairs its voices with cursors
 * that persist between blocks, lets the Mixer render them and stores the advanced positions back.
 * The cursors and scratch arrays belong to the callback, so they carry no lock.
 */
#include "platform/audio/SdlAudioOutput.h"

#include <SDL.h>
#include <fmt/format.h>

#include <array>
#include <cstring>
#include <memory>
#include <span>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/Mixer.h"

namespace platform {
namespace {

class SdlAudioOutput final : public AudioOutput {
public:
    SdlAudioOutput(SnapshotExchange& snapshots, SDL_AudioDeviceID device, int frequency, int channels)
        : snapshots_(snapshots), device_(device), frequency_(frequency), channels_(channels) {}

    // The device is closed first, which ends the callbacks before the members they use go away.
    // The quit balances the SDL_InitSubSystem made when opening; device 0 means the open failed
    // and only the quit is due.
    ~SdlAudioOutput() override {
        if (device_) SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Fills in what is known only after SDL has opened the device, because the output must already
    // exist then to serve as the callback's user pointer.
    void Opened(SDL_AudioDeviceID device, int frequency) {
        device_ = device;
        frequency_ = frequency;
    }
    void Start() { SDL_PauseAudioDevice(device_, 0); }

    // SDL counts in bytes: 1024 stereo frames arrive as 8192 bytes, which makes 2048 floats.
    static void Callback(void* user, Uint8* stream, int bytes) {
        static_cast<SdlAudioOutput*>(user)->Fill(reinterpret_cast<float*>(stream),
                                                 std::size_t(bytes) / sizeof(float));
    }

private:
    // Playback state of one source, kept from block to block. A sourceId of 0 marks a free slot.
    struct Cursor {
        std::uint64_t sourceId = 0;
        std::uint32_t playSerial = 0;
        double position = 0.0;
        bool active = false;
        bool seen = false;
    };

    // Runs on SDL's audio thread.
    void Fill(float* out, std::size_t count) {
        const AudioSnapshot& snap = snapshots_.Acquire();
        for (Cursor& c : cursors_) c.seen = false;
        int n = 0;
        for (int i = 0; i < snap.voiceCount; ++i) {
            const VoiceSnapshot& v = snap.voices[std::size_t(i)];
            // A voice skipped here leaves its cursor unseen, so the cursor is freed at the end of
            // the block.
            if (!v.clip) continue;
            Cursor* cursor = Find(v);
            // Cursors of vanished sources are freed only after mixing, so a new voice may find no
            // slot; it is left out of this block and tried again in the next.
            if (!cursor) continue;
            cursor->seen = true;
            MixVoice& m = voices_[std::size_t(n)];
            // Skipped voices make n lag behind i, so the slot records which cursor the packed
            // voice came from.
            slots_[std::size_t(n)] = cursor;
            ++n;
            m.samples = v.clip->samples.data();
            m.frames = v.clip->frames;
            m.channels = v.clip->channels;
            m.frequency = v.clip->frequency;
            m.position = cursor->position;
            m.pitch = v.pitch;
            m.volume = v.volume;
            m.loop = v.loop;
            // A paused voice is mixed as inactive, so its flag after mixing says nothing about
            // having reached the end.
            m.active = cursor->active && !v.paused;
            m.ignorePause = v.ignorePause;
            sourcePaused_[std::size_t(n - 1)] = v.paused;
        }
        MixParams params;
        params.channels = channels_;
        params.frequency = frequency_;
        params.masterVolume = snap.volume;
        params.paused = snap.paused;
        Mix(std::span<MixVoice>(voices_.data(), std::size_t(n)), std::span<float>(out, count), params);
        for (int i = 0; i < n; ++i) {
            Cursor* c = slots_[std::size_t(i)];
            c->position = voices_[std::size_t(i)].position;
            // A paused voice keeps its cursor; one that ran off its end stays silent until it restarts.
            if (!sourcePaused_[std::size_t(i)]) c->active = voices_[std::size_t(i)].active;
        }
        for (Cursor& c : cursors_)
            if (!c.seen) c.sourceId = 0;
    }

    // A known source keeps the audio thread's own position unless its playSerial changed. With a
    // cursor at 5000 and serial 3, a snapshot saying 4800 and serial 3 changes nothing, while
    // serial 4 at position 0 jumps to 0. The free slot is used only after the whole scan, so a
    // source never holds two cursors.
    Cursor* Find(const VoiceSnapshot& v) {
        Cursor* free = nullptr;
        for (Cursor& c : cursors_) {
            if (c.sourceId == v.sourceId) {
                if (c.playSerial != v.playSerial) {
                    c.playSerial = v.playSerial;
                    c.position = v.position;
                    c.active = true;
                }
                return &c;
            }
            if (!free && c.sourceId == 0) free = &c;
        }
        if (!free) return nullptr;
        free->sourceId = v.sourceId;
        free->playSerial = v.playSerial;
        free->position = v.position;
        free->active = true;
        return free;
    }

    SnapshotExchange& snapshots_;
    SDL_AudioDeviceID device_;
    int frequency_;
    int channels_;
    std::array<Cursor, AudioSnapshot::kMaxVoices> cursors_{};
    std::array<MixVoice, AudioSnapshot::kMaxVoices> voices_{};
    std::array<Cursor*, AudioSnapshot::kMaxVoices> slots_{};
    std::array<bool, AudioSnapshot::kMaxVoices> sourcePaused_{};
};

}  // namespace

bool OpenSdlAudioOutput(AudioSystem& system, const AudioOutputOptions& options, std::string& message) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        message =
            fmt::format("No sound: SDL audio could not start ({}); playing without sound.", SDL_GetError());
        return false;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    if (!driver || (!options.allowDummyDriver && std::strcmp(driver, "dummy") == 0)) {
        message = fmt::format("No sound: SDL audio driver '{}' has no device; playing without sound.",
                              driver ? driver : "none");
        // No output object exists yet whose destructor would balance the successful init.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = options.frequency > 0 ? options.frequency : 48000;
    want.format = AUDIO_F32SYS;
    want.channels = Uint8(options.channels == 1 ? 1 : 2);
    // Sizes outside 1 to 8192 fall back to 1024, so the value fits 16 bits.
    want.samples =
        Uint16(options.bufferFrames > 0 && options.bufferFrames <= 8192 ? options.bufferFrames : 1024);
    want.callback = &SdlAudioOutput::Callback;
    // SDL opens devices paused, so the callback cannot run before the device is known and started.
    auto output = std::make_unique<SdlAudioOutput>(system.snapshots(), 0, want.freq, want.channels);
    want.userdata = output.get();
    SDL_AudioSpec have{};
    // Only the frequency may differ from the request; SDL converts the rest, so the callback can
    // count on floats and the requested channel count.
    const SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        message = fmt::format("No sound: no audio device could be opened ({}); playing without sound.",
                              SDL_GetError());
        return false;  // the output's destructor quits the subsystem
    }
    output->Opened(device, have.freq);
    output->Start();
    message = fmt::format("Sound on '{}': {} Hz, {} channels.", driver, have.freq, int(have.channels));
    // Moving the pointer leaves the object at its address, so the callback's user pointer stays
    // valid.
    system.output(std::move(output));
    return true;
}

}  // namespace platform
