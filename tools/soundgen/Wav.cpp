/*
 * Builds and parses WAV images in memory and puts byte buffers on disk. Encoding appends a 44-byte
 * header and then the samples through small little-endian writers; decoding walks the chunk list
 * with the matching readers until it reaches the sample data. Byte order comes from shifts rather
 * than memory layout, so it does not depend on the host.
 */
#include "Wav.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>

namespace SoundGen {

namespace {

void Put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFFu));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFFu));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    // Low half first: 44100 (0x0000AC44) becomes 44 AC 00 00.
    Put16(out, value & 0xFFFFu);
    Put16(out, value >> 16);
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

// Does no bounds check; the caller must know that at + 1 is inside the buffer.
std::uint32_t Get16(const std::vector<std::uint8_t>& bytes, size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | (static_cast<std::uint32_t>(bytes[at + 1]) << 8);
}

std::uint32_t Get32(const std::vector<std::uint8_t>& bytes, size_t at) {
    return Get16(bytes, at) | (Get16(bytes, at + 2) << 16);
}

bool TagAt(const std::vector<std::uint8_t>& bytes, size_t at, const char* tag) {
    return at + 4 <= bytes.size() && std::memcmp(bytes.data() + at, tag, 4) == 0;
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(const std::vector<std::int16_t>& samples, int sampleRate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    const auto rate = static_cast<std::uint32_t>(sampleRate);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Counts what follows this field: the 44 header bytes less the first 8, plus the samples.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);        // size of the format chunk
    Put16(out, 1);         // PCM
    Put16(out, 1);         // mono
    Put32(out, rate);      // frames per second
    Put32(out, rate * 2);  // bytes per second
    Put16(out, 2);         // bytes per frame
    Put16(out, 16);        // bits per sample
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (std::int16_t sample : samples) {
        Put16(out, static_cast<std::uint16_t>(sample));
    }
    return out;
}

std::optional<WavData> DecodeWav(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < 12 || !TagAt(bytes, 0, "RIFF") || !TagAt(bytes, 8, "WAVE")) {
        return std::nullopt;
    }
    WavData wav;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const size_t size = Get32(bytes, at + 4);
        const size_t body = at + 8;
        // The loop condition keeps body within the buffer, so this subtraction cannot wrap,
        // whereas body + size could where size_t is 32 bits.
        if (size > bytes.size() - body) {
            return std::nullopt;
        }
        if (TagAt(bytes, at, "fmt ")) {
            // The fields read below end at body + 15, so 16 bytes are enough; longer format chunks
            // pass and their extra bytes are ignored.
            if (size < 16 || Get16(bytes, body) != 1) {
                return std::nullopt;
            }
            wav.channels = static_cast<int>(Get16(bytes, body + 2));
            wav.sampleRate = static_cast<int>(Get32(bytes, body + 4));
            wav.bitsPerSample = static_cast<int>(Get16(bytes, body + 14));
            haveFormat = true;
        } else if (TagAt(bytes, at, "data")) {
            // The format chunk has to come before the data. More than one channel is accepted, and
            // samples then stay in file order.
            if (!haveFormat || wav.bitsPerSample != 16 || wav.channels < 1 || size % 2 != 0) {
                return std::nullopt;
            }
            wav.samples.resize(size / 2);
            for (size_t i = 0; i < wav.samples.size(); ++i) {
                wav.samples[i] = static_cast<std::int16_t>(Get16(bytes, body + i * 2));
            }
            return wav;
        }
        // A 5-byte chunk at 12 has its body at 20 and the next header at 26.
        at = body + size + (size % 2);  // chunks are padded to an even size
    }
    return std::nullopt;
}

bool WriteFileAtomic(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            return false;
        }
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Forces buffered bytes out so that a failed write shows in the check below; the
        // destructor would not report it.
        out.flush();
        if (!out) {
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

}  // namespace SoundGen
