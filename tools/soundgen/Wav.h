#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace SoundGen {

// A mono 16-bit PCM clip as stored in a WAV file.
struct WavData {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    std::vector<std::int16_t> samples;
};

// The bytes of a mono 16-bit PCM WAV file (RIFF header, "fmt " and "data" chunks).
std::vector<std::uint8_t> EncodeWav(const std::vector<std::int16_t>& samples, int sampleRate);

// Reads a PCM WAV file; unknown chunks are skipped. Nothing for text that is not 16-bit PCM or that is
// cut short.
std::optional<WavData> DecodeWav(const std::vector<std::uint8_t>& bytes);

// Writes the bytes to a temporary file next to path and renames it over path; false on any failure.
bool WriteFileAtomic(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

}  // namespace SoundGen
