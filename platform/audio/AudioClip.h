#pragma once
// AudioClip: a sound loaded from a WAV file (see WavFile.h), shared by the sources that play it.
//
// In content a clip is a data asset naming its WAV file by content path (the WAV files of the game are
// in content/audio, made by content/audio/make-clips.sh):
//   audio/shot.asset.json: { "type": "AudioClip", "fields": { "path": "audio/shot.wav" } }
// and components refer to it like any data asset: {"asset": "audio/shot.asset.json"}. The WAV file is
// read when the asset loads, through the asset database's root and its path rules; a missing, truncated
// or not-a-WAV file fails the asset's load with a content error that names the file and the reason.
//
// The samples live in an immutable block shared with the audio backend, so a clip destroyed while the
// mixer still plays it keeps its samples alive until the mixer lets go.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/DataAsset.h"

namespace platform {

// The decoded samples of a clip: interleaved floats in [-1, 1].
struct AudioClipData {
    int channels = 0;
    int frequency = 0;
    std::int64_t frames = 0;
    std::vector<float> samples;
};

class AudioClip : public DataAsset {
public:
    AudioClip() = default;

    // The WAV file's content path (authored).
    const std::string& path() const { return path_; }
    void path(std::string value) { path_ = std::move(value); }

    // Decodes WAV bytes; on failure returns false with `error` set and the clip left empty.
    bool LoadFromMemory(std::span<const std::uint8_t> bytes, std::string& error);
    bool LoadFromFile(const std::filesystem::path& file, std::string& error);
    // Makes a clip from samples directly (tests, generated sounds).
    void SetData(int channels, int frequency, std::vector<float> interleaved);

    bool loaded() const { return data_ != nullptr; }
    // Length in seconds and in sample frames (one frame holds a value per channel).
    float length() const;
    std::int64_t samples() const { return data_ ? data_->frames : 0; }
    int channels() const { return data_ ? data_->channels : 0; }
    int frequency() const { return data_ ? data_->frequency : 0; }
    const std::shared_ptr<const AudioClipData>& data() const { return data_; }

    void Serialize(Archive& archive) override;
    // Reads the WAV file named by `path` below the root of the asset database that loads it; throws with the
    // reason on failure (the loader turns that into a content error).
    void OnAfterLoad() override;

private:
    std::string path_;
    std::shared_ptr<const AudioClipData> data_;
};

}  // namespace platform
