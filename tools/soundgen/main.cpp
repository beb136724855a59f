// tumbletap-soundgen OUTPUT_DIR: synthesizes every sound of the game into OUTPUT_DIR as 44.1 kHz
// 16-bit mono WAV files. The output is the same on every run.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "SoundBank.h"
#include "Wav.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "cannot create %s: %s\n", folder.string().c_str(), error.message().c_str());
        return 1;
    }
    int failures = 0;
    for (const auto& sound : SoundGen::GenerateAll()) {
        const auto path = folder / sound.file;
        if (!SoundGen::WriteFileAtomic(path, SoundGen::EncodeWav(sound.samples, SoundGen::kSampleRate))) {
            std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
            ++failures;
            continue;
        }
        std::printf("%-14s %7.3f s\n", sound.file.c_str(),
                    static_cast<double>(sound.samples.size()) / SoundGen::kSampleRate);
    }
    return failures == 0 ? 0 : 1;
}
