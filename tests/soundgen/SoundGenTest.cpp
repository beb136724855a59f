/*
 * Checks the generated sound clips as sample data, as WAV files and against the lists that name
 * them. The clips are synthesised once on first use and shared by the tests, which look them up by
 * file name and measure length, peak or pitch from the raw samples. Further tests send the clips
 * through the WAV encoder and decoder, look at the seam of the music loop, and generate the bank a
 * second time to compare. The last one ties the file names to the build's list and to the game's
 * sound database, so renaming a clip means changing all three together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "SoundBank.h"
#include "Synth.h"
#include "Wav.h"

using namespace SoundGen;

namespace {

const std::vector<Sound>& Sounds() {
    // A static local is filled on the first call and kept until the program ends, so references
    // handed out by this function and by Find stay valid across tests.
    static const std::vector<Sound> sounds = GenerateAll();
    return sounds;
}

const Sound& Find(const std::string& file) {
    for (const auto& sound : Sounds()) {
        if (sound.file == file) {
            return sound;
        }
    }
    throw std::runtime_error("no generated sound " + file);
}

double Seconds(const Sound& sound) {
    return static_cast<double>(sound.samples.size()) / kSampleRate;
}

// Largest distance from zero on either side, or 0 for an empty clip. The result is an int because
// the lowest 16-bit sample, -32768, has no positive twin in 16 bits.
int Peak(const std::vector<std::int16_t>& samples) {
    int peak = 0;
    for (std::int16_t sample : samples) {
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    return peak;
}

// Frequency from the zero crossings between from and to seconds, where a struck note is nearly a sine.
double CrossingFrequency(const std::vector<std::int16_t>& samples, double from, double to) {
    const auto first = static_cast<std::size_t>(from * kSampleRate);
    const auto last = static_cast<std::size_t>(to * kSampleRate);
    int crossings = 0;
    for (std::size_t i = first + 1; i < last; ++i) {
        // Zero counts as positive, so a wave that touches zero on its way through is counted as
        // one crossing, not two.
        if ((samples[i - 1] < 0) != (samples[i] < 0)) {
            ++crossings;
        }
    }
    // A cycle crosses zero twice. For example, 105 crossings in the 0.12 seconds from 0.03 to 0.15
    // give 105 / 2 / 0.12 = 437.5 Hz, and one crossing more or less shifts that by about 4 Hz. The
    // window has to lie inside the clip, since the loop does not check the sample count.
    return crossings / 2.0 / (to - from);
}

std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    // Empty text gives no parts, and an empty part between two commas is kept.
    for (std::string part; std::getline(in, part, ',');) {
        parts.push_back(part);
    }
    return parts;
}

}  // namespace

TEST(SoundGen, EveryClipMakesAMono16BitWavFileThatReadsBack) {
    // The build gives each test program a folder of its own in the build tree.
    const char* dataDir = std::getenv("TUMBLETAP_DATA_DIR");
    const auto folder = (dataDir ? std::filesystem::path(dataDir) : std::filesystem::temp_directory_path()) /
                        "soundgen-wav-roundtrip";
    std::filesystem::create_directories(folder);
    for (const auto& sound : Sounds()) {
        SCOPED_TRACE(sound.file);
        const auto bytes = EncodeWav(sound.samples, kSampleRate);
        // The header takes 44 bytes and a sample two. This is an assertion because the checks
        // below read at fixed offsets within that header.
        ASSERT_EQ(bytes.size(), 44 + sound.samples.size() * 2);
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
        EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
        EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 40), "data");

        const auto path = folder / sound.file;
        ASSERT_TRUE(WriteFileAtomic(path, bytes));
        std::ifstream in(path, std::ios::binary);
        // Stream buffer iterators take the bytes as they are, without skipping those that look
        // like white space.
        const std::vector<std::uint8_t> read{std::istreambuf_iterator<char>(in),
                                             std::istreambuf_iterator<char>()};
        const auto wav = DecodeWav(read);
        ASSERT_TRUE(wav.has_value());
        EXPECT_EQ(wav->sampleRate, 44100);
        EXPECT_EQ(wav->channels, 1);
        EXPECT_EQ(wav->bitsPerSample, 16);
        // The round trip must be exact, sample for sample, not merely close.
        EXPECT_EQ(wav->samples, sound.samples);
    }
    std::filesystem::remove_all(folder);
}

TEST(SoundGen, DecodeRejectsCutAndForeignFiles) {
    const auto bytes = EncodeWav(Find("ui_tap.wav").samples, kSampleRate);
    // Three cuts: nothing at all, a header that ends before the data size at byte 40, and sound
    // data 10 bytes, or 5 samples, shorter than the header announces.
    EXPECT_FALSE(DecodeWav({}).has_value());
    EXPECT_FALSE(DecodeWav(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 40)).has_value());
    EXPECT_FALSE(DecodeWav(std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 10)).has_value());
    auto eightBit = bytes;
    // Byte 34 is the low byte of the bits per sample, so 16 becomes 8 while the rest of the file
    // stays valid.
    eightBit[34] = 8;
    EXPECT_FALSE(DecodeWav(eightBit).has_value());
}

TEST(SoundGen, ClipsHaveTheirLengths) {
    struct Case {
        const char* file;
        double seconds;
        double tolerance;
    };
    const Case cases[] = {
        {"tile_tap.wav", 0.04, 0.01},
        {"ui_tap.wav", 0.03, 0.01},
        {"rise0.wav", 0.25, 0.01},
        {"rise7.wav", 0.25, 0.01},
        {"win.wav", 1.2, 0.05},
        {"lose.wav", 1.0, 0.05},
        // Feedback stays short, so it never drags behind the move that earned it.
        {"super_made.wav", 0.45, 0.05},
        {"super_fire.wav", 0.35, 0.05},
        {"combo_fire.wav", 0.7, 0.05},
        {"objective_done.wav", 0.6, 0.05},
        {"star.wav", 0.5, 0.05},
        {"wrong_tap.wav", 0.22, 0.03},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_NEAR(Seconds(Find(c.file)), c.seconds, c.tolerance);
    }
    // The loop is a whole number of bars: 8 bars of 4 beats at 90 beats per minute.
    EXPECT_EQ(Find("music.wav").samples.size(), 8u * 4u * 29400u);
    // A beat at 90 per minute lasts 60 / 90 seconds, which is 29400 samples at 44100 per second;
    // 32 beats make 940800 samples, about 21.3 seconds. The announced loop length has to agree
    // with the clip itself.
    EXPECT_EQ(MusicLoopSamples(), 8u * 4u * 29400u);
}

TEST(SoundGen, NothingClipsAndTheMusicStaysUnderTheEffects) {
    for (const auto& sound : Sounds()) {
        SCOPED_TRACE(sound.file);
        const int peak = Peak(sound.samples);
        // In whole numbers the peak must be under 31128 and over 6553.
        EXPECT_LT(peak, 32767 * 95 / 100) << "too close to full scale";
        EXPECT_GT(peak, 32767 / 5) << "too quiet to hear";
        // The music is left out because it repeats: its ends must meet each other rather than fall
        // silent, which the seam test below checks.
        if (sound.file != "music.wav") {
            // One-shots start and end in silence, so they never click.
            EXPECT_LT(std::abs(sound.samples.front()), 200);
            EXPECT_EQ(sound.samples.back(), 0);
        }
    }
    // The quiet interface tap is the yardstick: if it peaked at 9000, the music would have to stay
    // under 6000.
    EXPECT_LT(Peak(Find("music.wav").samples), Peak(Find("ui_tap.wav").samples) * 2 / 3);
}

TEST(SoundGen, MusicLoopEndJoinsItsStart) {
    const auto& samples = Find("music.wav").samples;
    // The averages below divide by the size minus two, and the seam needs two samples before the
    // end.
    ASSERT_GT(samples.size(), 3u);
    // Typical step sizes inside the loop, first and second differences.
    double step = 0;
    double bend = 0;
    // Starts at 2 because the second difference looks two samples back.
    for (std::size_t i = 2; i < samples.size(); ++i) {
        step += std::abs(samples[i] - samples[i - 1]);
        bend += std::abs(samples[i] - 2 * samples[i - 1] + samples[i - 2]);
    }
    step /= static_cast<double>(samples.size() - 2);
    bend /= static_cast<double>(samples.size() - 2);
    const std::size_t n = samples.size();
    // Treats the first sample as the one that follows the last, as it does when the loop repeats.
    const double seamStep = std::abs(samples[0] - samples[n - 1]);
    // A bend far above the usual means a kink in the wave, which can be heard as a click even
    // where the step itself is small.
    const double seamBend = std::abs(samples[0] - 2 * samples[n - 1] + samples[n - 2]);
    // Measured against the loop's own average, so the limit follows the loudness of the music; the
    // added 2 leaves room for rounding when the average is tiny.
    EXPECT_LE(seamStep, 4 * step + 2);
    EXPECT_LE(seamBend, 4 * bend + 2);
}

TEST(SoundGen, RisingNotesClimbThePentatonicScale) {
    const auto expected = RisingFrequencies();
    ASSERT_EQ(expected.size(), 8u);
    double previous = 0;
    for (int step = 0; step < 8; ++step) {
        SCOPED_TRACE(step);
        // The window skips the first 0.03 seconds, where the strike is, and ends well within the
        // clip's 0.25 seconds.
        const double measured =
            CrossingFrequency(Find("rise" + std::to_string(step) + ".wav").samples, 0.03, 0.15);
        // Three percent is about half a semitone, while neighbouring notes here are at least a
        // whole tone, about 12 percent, apart, so a clip cannot pass for its neighbour.
        EXPECT_NEAR(measured, expected[static_cast<std::size_t>(step)],
                    expected[static_cast<std::size_t>(step)] * 0.03);
        EXPECT_GT(measured, previous);
        previous = measured;
    }
    // A major pentatonic climb: whole tones and minor thirds only.
    for (std::size_t i = 1; i < expected.size(); ++i) {
        // Twelve semitones make a doubling of frequency, so the logarithm turns a ratio into
        // steps: 440 Hz to 493.88 Hz is a ratio of 1.1225, or 2 semitones.
        const double semitones = 12 * std::log2(expected[i] / expected[i - 1]);
        EXPECT_TRUE(std::abs(semitones - 2) < 0.01 || std::abs(semitones - 3) < 0.01) << semitones;
    }
}

TEST(SoundGen, OutputIsTheSameOnEveryRun) {
    // Calls the generator directly, because Sounds would hand back the stored bank and the
    // comparison would prove nothing.
    const auto again = GenerateAll();
    ASSERT_EQ(again.size(), Sounds().size());
    for (std::size_t i = 0; i < again.size(); ++i) {
        EXPECT_EQ(again[i].file, Sounds()[i].file);
        // Compared inside a truth check so that a mismatch prints the file name and not thousands
        // of samples.
        EXPECT_TRUE(again[i].samples == Sounds()[i].samples) << again[i].file;
    }
}

TEST(SoundGen, BuildStepAndSoundDatabaseNameTheGeneratedFiles) {
    std::vector<std::string> generated;
    for (const auto& sound : Sounds()) {
        generated.push_back(sound.file);
    }
    // The order counts as well as the names: the build's comma-separated list must follow the
    // order in which the clips are generated.
    EXPECT_EQ(Split(TUMBLETAP_SOUND_FILES), generated);

    // Without the variable the path is relative to the working directory, so the test then has to
    // be started where the assets folder is.
    const char* assets = std::getenv("TUMBLETAP_ASSETS");
    const std::filesystem::path file =
        std::filesystem::path(assets ? assets : "assets") / "Resources/Entities/SoundDatabase.json";
    std::ifstream in(file);
    ASSERT_TRUE(in) << file;
    // Exceptions are switched off for the parse; broken JSON comes back as a discarded value,
    // which the next line turns into a clear failure.
    const auto json = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(json.is_discarded());
    const std::set<std::string> known(generated.begin(), generated.end());

    std::set<std::string> events;
    for (const auto& entry : json.at("soundData")) {
        events.insert(entry.at("soundEvent").get<std::string>());
        EXPECT_TRUE(known.count(entry.at("audioClip").get<std::string>())) << entry.dump();
        // An entry without a volume counts as full volume and passes.
        const double volume = entry.value("volume", 1.0);
        EXPECT_GT(volume, 0.0);
        EXPECT_LE(volume, 1.0);
    }
    // Sets are compared, so the order of the entries does not matter, but a missing or an extra
    // event fails.
    EXPECT_EQ(events, (std::set<std::string>{"TileTap", "UITap", "Win", "Lose", "SuperMade", "SuperFired",
                                             "ComboFired", "ObjectiveDone", "StarEarned", "WrongTap"}));
    std::vector<std::string> rising;
    for (const auto& clip : json.at("risingClips")) {
        rising.push_back(clip.get<std::string>());
    }
    // Here the order does matter, so lists are compared: the clips must climb from rise0 to rise7.
    EXPECT_EQ(rising, (std::vector<std::string>{"rise0.wav", "rise1.wav", "rise2.wav", "rise3.wav",
                                                "rise4.wav", "rise5.wav", "rise6.wav", "rise7.wav"}));
    EXPECT_TRUE(known.count(json.at("music").get<std::string>()));
}
