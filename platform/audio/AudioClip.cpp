/*
 * Turns WAV bytes into the immutable sample block that a clip shares with its players. Loading by
 * content path, from a file or from memory ends in SetData, which builds a fresh block and swaps
 * the pointer, so holders of the old block keep it unchanged. OnAfterLoad needs the path that
 * Serialize fills in, and throws where the other loaders return false.
 */
#include "platform/audio/AudioClip.h"

#include <fmt/format.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/audio/WavFile.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentPath.h"
#include "platform/core/Archive.h"

namespace platform {

bool AudioClip::LoadFromMemory(std::span<const std::uint8_t> bytes, std::string& error) {
    WavData wav;
    if (!ParseWav(bytes, wav, error)) {
        data_.reset();
        return false;
    }
    SetData(wav.channels, wav.sampleRate, std::move(wav.samples));
    return true;
}

bool AudioClip::LoadFromFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = fmt::format("cannot open '{}'", file.string());
        data_.reset();
        return false;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return LoadFromMemory(bytes, error);
}

void AudioClip::SetData(int channels, int frequency, std::vector<float> interleaved) {
    auto d = std::make_shared<AudioClipData>();
    // At least 1, because the frame count below divides by it.
    d->channels = channels > 0 ? channels : 1;
    d->frequency = frequency > 0 ? frequency : 1;
    // Integer division drops an incomplete last frame: 7 values on 2 channels give 3 frames, and
    // the resize then cuts the list to 6.
    d->frames = std::int64_t(interleaved.size()) / d->channels;
    interleaved.resize(std::size_t(d->frames * d->channels));
    d->samples = std::move(interleaved);
    data_ = std::move(d);
}

float AudioClip::length() const {
    if (!data_ || data_->frequency <= 0) return 0.0f;
    // Dividing in double keeps long clips accurate until the final rounding; 72000 frames at 48000
    // give 1.5 seconds.
    return float(double(data_->frames) / data_->frequency);
}

void AudioClip::Serialize(Archive& ar) {
    DataAsset::Serialize(ar);
    ar.Field("path", path_);
}

void AudioClip::OnAfterLoad() {
    if (path_.empty()) return;  // a clip filled in code
    const NormalizedPath normalized = NormalizeContentPath(path_);
    if (!normalized.ok())
        throw std::runtime_error(fmt::format("clip path '{}': {}", path_, normalized.error));
    // The database loading this clip owns it; a clip cloned in code falls back to the engine's.
    AssetDatabase* db = dynamic_cast<AssetDatabase*>(owner());
    if (!db) db = AssetDatabase::Current();
    if (!db) throw std::runtime_error(fmt::format("clip '{}': no asset database to read it from", path_));
    std::string text, error;
    if (!ReadContentFile(db->root(), normalized.path, text, error))
        throw std::runtime_error(fmt::format("clip '{}': {}", normalized.path, error));
    // The span only views the bytes held by text, so text must stay alive and unchanged until
    // decoding ends.
    std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    if (!LoadFromMemory(bytes, error))
        throw std::runtime_error(fmt::format("clip '{}': {}", normalized.path, error));
}

}  // namespace platform
