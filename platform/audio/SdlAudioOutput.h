#pragma once
// The SDL sound backend: opens an audio device and mixes the AudioSystem's snapshots into it on SDL's
// audio thread with our own Mixer. Opened only when the app asks for a device:
//
//   std::string why;
//   if (!OpenSdlAudioOutput(audioSystem, {}, why)) Log::Info(why);  // the game stays headless
//
// With no audio device, an SDL audio driver that cannot start, or SDL's "dummy" driver (which plays
// nothing), it returns false with a message saying so and changes nothing. The device closes when the
// AudioSystem goes or when `audioSystem.output(nullptr)` is called.
//
// Between snapshots the audio thread runs each voice on its own cursor, so sound is smooth however the
// frame rate jitters; it jumps to the model's position only when a source restarts or seeks.
#include <string>

namespace platform {

class AudioSystem;

struct AudioOutputOptions {
    int frequency = 48000;
    int channels = 2;
    int bufferFrames = 1024;
    // Accept SDL's dummy driver as a device (tests of the backend only).
    bool allowDummyDriver = false;
};

bool OpenSdlAudioOutput(AudioSystem& system, const AudioOutputOptions& options, std::string& message);

}  // namespace platform
