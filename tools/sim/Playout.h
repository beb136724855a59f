#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <type_traits>

#include "platform/services/Random.h"

class Level;
class LevelSession;
class MovePlayer;

namespace Sim {

// How one playout of a level ended.
enum class PlayoutEnd : std::int32_t {
    Won = 0,
    Lost = 1,
    // Moves were left but the player found none (a board the shuffles could not mend).
    Stuck = 2,
};

// The super element kinds a group can leave, in the order the statistics list them.
enum class MadeKind : std::int32_t { RocketVertical = 0, RocketHorizontal, Bomb, ColorKiller, Count };
const char* ToString(MadeKind kind);

// What one playout of one level by one player came to. Plain data of fixed size: the worker threads
// hand it over as it is.
struct PlayoutResult {
    // Which playout this is: the level's position in the run, the player's, the playout's number.
    std::int32_t Level = 0;
    std::int32_t Player = 0;
    std::int32_t Index = 0;
    PlayoutEnd End = PlayoutEnd::Lost;
    // Moves spent (all of them for a run that was not won) and left at the end.
    std::int32_t MovesUsed = 0;
    std::int32_t MovesLeft = 0;
    std::int32_t Score = 0;
    std::array<std::int32_t, static_cast<size_t>(MadeKind::Count)> Made{};
    // Taps on a super element with super elements beside it, which merge into a combo.
    std::int32_t Combos = 0;
    std::int32_t Shuffles = 0;
    // Processor time of the playout (building the run included), for the speed figures only.
    double Seconds = 0.0;

    bool Won() const { return End == PlayoutEnd::Won; }
};
static_assert(std::is_trivially_copyable_v<PlayoutResult>, "results cross the workers' pipes as bytes");

// The seed of one playout: the run's seed mixed with the level id and the playout's number. Every
// player meets the same boards and drops for the same number, and the seed is the same whichever
// worker plays it.
std::uint32_t PlayoutSeed(std::uint32_t runSeed, std::int32_t levelId, std::int32_t index);

// Plays one level many times, each time from its first board to its end, on one run of it: the run
// is built at the first playout and reset for each next one (composing the board logic anew is most
// of what a short playout would cost otherwise). Each playout is played exactly as on a run built
// for it. One thread at a time; a worker keeps one per level it plays.
class LevelPlayouts {
public:
    explicit LevelPlayouts(std::shared_ptr<Level> level);
    ~LevelPlayouts();
    LevelPlayouts(const LevelPlayouts&) = delete;
    LevelPlayouts& operator=(const LevelPlayouts&) = delete;

    // One playout with `player` under the selection rule of Settings::GameRules, seeded with `seed`:
    // the board is drawn, the rules start, the game state becomes Started, and the player moves until
    // the objectives are met or the moves are spent; then the pending checks run out.
    PlayoutResult Play(MovePlayer& player, std::uint32_t seed);

private:
    class BatchCounter;

    std::shared_ptr<Level> level;
    // The playouts' game random source, seeded for each.
    RandomSource random;
    std::unique_ptr<LevelSession> run;
    std::unique_ptr<BatchCounter> counter;
};

// One playout of `level` on a run of its own (LevelPlayouts::Play).
PlayoutResult PlayLevel(const std::shared_ptr<Level>& level, MovePlayer& player, std::uint32_t seed);

}  // namespace Sim
