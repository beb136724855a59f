// The two save files as a damaged disk or a hostile hand leaves them: loaded at start, the level
// selected from the progress, both records saved and read back equal, then a win and a loss saved.
// The first byte says which files exist; the rest is the progress text, a NUL, the settings text.
#include <algorithm>
#include <fstream>

#include "FuzzSupport.h"
#include "logic/core/LevelSelector.h"
#include "logic/levels/Level.h"
#include "logic/levels/LevelConfigParser.h"
#include "logic/persistence/LocalSettings.h"
#include "logic/persistence/Player.h"
#include "logic/persistence/SavingSystem.h"

namespace {

// Binary mode keeps the fuzzer's bytes as they are, with no line-end translation, and the explicit
// length lets text without a terminator through.
void WriteRaw(const std::filesystem::path& file, std::string_view text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

bool Same(const PlayerData& a, const PlayerData& b) {
    return a.Level == b.Level && a.LostLevel == b.LostLevel && a.Coins == b.Coins &&
           a.MaxScore == b.MaxScore && a.Stars == b.Stars;
}

// Loads the record afresh through SavingSystem instead of asking the live Player or LocalSettings,
// so a change that reached only the object in memory shows up as a difference.
template <typename T>
T ReadBack() {
    auto loaded = SavingSystem<T>::LoadJsonGameData();
    if (!loaded) {
        Fuzz::Fail(std::string("a saved ") + T::TypeName + " did not load");
    }
    return *loaded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& dir = Fuzz::Setup();
    static const std::shared_ptr<const LevelConfig> shipped = LevelConfigParser::Shipped().Config();
    std::error_code ec;
    // The directory is shared by all inputs of the process, so files left by the previous one go
    // first; otherwise an input whose flags ask for no file would still find one.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        std::filesystem::remove_all(entry.path(), ec);
    }
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // Bit 0 asks for the progress file and bit 1 for the settings file: a first byte of 2 writes
    // the settings alone. Empty input counts as 0, so neither file exists.
    const unsigned flags = input.empty() ? 0u : static_cast<unsigned char>(input[0]);
    const std::string_view rest = input.empty() ? input : input.substr(1);
    const size_t split = rest.find('\0');
    const std::string_view progress = rest.substr(0, split);
    // Without a NUL, `split` is npos: the progress takes the whole rest and the settings are
    // empty. The bytes 3, 'a', 0, 'b' give progress "a" and settings "b".
    const std::string_view settings =
        split == std::string_view::npos ? std::string_view() : rest.substr(split + 1);
    if (flags & 1u) {
        WriteRaw(dir / "PlayerData", progress);
    }
    if (flags & 2u) {
        WriteRaw(dir / "LocalSettingsData", settings);
    }

    // Done after the files are written and before Player() and LocalSettings() are asked for, so
    // that what they hold comes from this input and not from the one before.
    Settings::Reset();
    SavingSystem<PlayerData>::ResetPathForTests();
    SavingSystem<LocalSettingsData>::ResetPathForTests();
    const LevelCatalog levels(shipped);

    Player& player = Settings::Player();
    LocalSettings& sound = Settings::LocalSettings();
    // A negative level is still allowed at this point, and must be shown as 1: level -5 gives
    // max(1, -4). The sum is made in 64 bits so that it cannot overflow for a large level.
    if (player.Level() > PlayerData::MaxLevel ||
        player.LevelView() != std::max<std::int64_t>(1, std::int64_t{player.Level()} + 1)) {
        Fuzz::Fail("a loaded level index outside the range the game shows and advances");
    }
    // The upper bound is three stars for each of MaxLevel levels.
    if (player.Stars() < 0 || player.Stars() > 3 * PlayerData::MaxLevel) {
        Fuzz::Fail("a loaded star count no play can give");
    }
    LevelSelector selector(levels);
    selector.SelectLevel();
    if (!selector.Chosen()) {
        Fuzz::Fail("no level was selected from the progress");
    }
    // The earlier range check has no lower bound, so a negative index from the file may get that
    // far. Selecting the level is what must bring it to zero or more.
    if (player.Level() < 0) {
        Fuzz::Fail("a negative level index was not corrected when the level was selected");
    }

    // Saved as loaded, read back equal.
    const PlayerData loaded = player.Data();
    // Copies are taken before saving, so the comparisons below do not depend on what the live
    // objects do later.
    const LocalSettingsData flagsLoaded = sound.Data();
    SavingSystem<PlayerData>::SaveJsonGameData(loaded);
    SavingSystem<LocalSettingsData>::SaveJsonGameData(flagsLoaded);
    if (!Same(ReadBack<PlayerData>(), loaded)) {
        Fuzz::Fail("the progress read back differs from the progress saved");
    }
    const LocalSettingsData flagsBack = ReadBack<LocalSettingsData>();
    if (flagsBack.MusicMute != flagsLoaded.MusicMute || flagsBack.SoundsMute != flagsLoaded.SoundsMute ||
        flagsBack.SuperHints != flagsLoaded.SuperHints || flagsBack.Vibration != flagsLoaded.Vibration) {
        Fuzz::Fail("the settings read back differ from the settings saved");
    }

    // A loss, then a win, as the end-of-level flow saves them.
    player.SaveLostLevel(selector.Chosen()->Id());
    if (ReadBack<PlayerData>().LostLevel != selector.Chosen()->Id()) {
        Fuzz::Fail("the lost level was not saved");
    }
    // Taken after the loss is saved, so that the win is measured from the level the player now
    // has.
    const std::int32_t before = player.Level();
    player.IncreaseLevel();
    const PlayerData won = ReadBack<PlayerData>();
    // At MaxLevel a win leaves the level where it is, hence the min. The win must also replace the
    // lost level saved just above with -10, and the file must agree with the player in memory.
    if (won.Level != std::min(before + 1, PlayerData::MaxLevel) || won.LostLevel != -10 ||
        !Same(won, player.Data())) {
        Fuzz::Fail("a win did not advance the saved progress by one");
    }
    // Toggled instead of set to a fixed value, so the saved flag has to change whatever the input
    // loaded.
    sound.SetMusicMute(!sound.IsMusicMute());
    if (ReadBack<LocalSettingsData>().MusicMute != sound.IsMusicMute()) {
        Fuzz::Fail("a toggled setting was not saved");
    }
    Settings::Reset();
    return 0;
}
