/*
 * Plays a level from its first board to its end with a move player and turns each game into one
 * PlayoutResult. LevelPlayouts keeps a single LevelSession: the first Play builds it, later ones
 * reset it, and the random source it is given is reseeded before either. BatchCounter listens to
 * the session's match events and adds to the result Play has handed it, so it must be pointed at
 * the new result before the board is built or reset, and let go before Play returns.
 */
#include "Playout.h"

#include <ctime>
#include <vector>

#include "logic/board/Shuffler.h"
#include "logic/board/super/SuperElementsCreator.h"
#include "logic/core/RunContext.h"
#include "logic/core/Settings.h"
#include "logic/levels/Level.h"
#include "logic/players/MovePlayer.h"
#include "logic/session/LevelSession.h"
#include "logic/tiles/Match.h"
#include "platform/services/Random.h"

namespace Sim {

namespace {

// Reads the calling thread's own processor time, so waiting and the work of other threads are left
// out. Only the difference of two readings on the same thread means anything.
double ProcessorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Each step can be undone (a shift and xor, or a product with an odd number), so two different
// inputs never give the same output. Zero stays zero.
std::uint32_t Mix(std::uint32_t value) {
    // A 32-bit finaliser: nearby inputs give unrelated seeds.
    value ^= value >> 16;
    value *= 0x7FEB352Du;
    value ^= value >> 15;
    value *= 0x846CA68Bu;
    value ^= value >> 16;
    return value;
}

}  // namespace

// Counts what the batches of a run make into the result of the playout under way: the super element
// a plain group leaves (the kind the blast rule's creator gives it) and the taps that merge super
// elements into a combo.
class LevelPlayouts::BatchCounter {
public:
    explicit BatchCounter(LevelSession& session) : session(session) {
        // Subscribed before Play calls Build, so that no HubsCreated raised while building is
        // missed.
        sessionSubscription.Add(session.HubsCreated, this, &BatchCounter::OnHubsCreated);
    }

    void CountInto(PlayoutResult* into, bool blast) {
        result = into;
        blastRule = blast;
    }

private:
    void OnHubsCreated() {
        // Drops the subscription to the earlier hubs first, so that at most one is held.
        hubSubscription.Clear();
        hubSubscription.Add(session.Context().Events.Matches, this, &BatchCounter::OnMatches);
    }

    void OnMatches(const std::vector<MatchCore::Match>& matches) {
        if (!blastRule || !result) {
            return;
        }
        for (const auto& match : matches) {
            if (match.Tiles.empty()) {
                continue;
            }
            // A match of nothing but super elements is a combo when it has more than one: two
            // rockets add 1, a lone bomb adds 0. A match with at least one plain tile goes on to
            // KindFor, which may give no kind, and then nothing is counted.
            bool allSupers = true;
            for (const auto& tile : match.Tiles) {
                allSupers = allSupers && tile->SuperElement() != nullptr;
            }
            if (allSupers) {
                result->Combos += match.Count() > 1 ? 1 : 0;
                continue;
            }
            if (const auto kind = SuperElements::SuperElementsCreator::KindFor(match, true)) {
                Count(*kind);
            }
        }
    }

    void Count(SuperElements::SuperElementType kind) {
        using SuperElements::SuperElementType;
        // A kind without a case of its own is counted as a bomb.
        MadeKind made = MadeKind::Bomb;
        switch (kind) {
            case SuperElementType::RocketVertical:
                made = MadeKind::RocketVertical;
                break;
            case SuperElementType::RocketHorizontal:
                made = MadeKind::RocketHorizontal;
                break;
            case SuperElementType::ColorKiller:
                made = MadeKind::ColorKiller;
                break;
            default:
                break;
        }
        ++result->Made[static_cast<size_t>(made)];
    }

    LevelSession& session;
    PlayoutResult* result = nullptr;
    bool blastRule = false;
    SubscriptionSet sessionSubscription;
    SubscriptionSet hubSubscription;
};

const char* ToString(MadeKind kind) {
    switch (kind) {
        case MadeKind::RocketVertical:
            return "rocket_vertical";
        case MadeKind::RocketHorizontal:
            return "rocket_horizontal";
        case MadeKind::Bomb:
            return "bomb";
        case MadeKind::ColorKiller:
            return "color_killer";
        case MadeKind::Count:
            break;
    }
    return "unknown";
}

std::uint32_t PlayoutSeed(std::uint32_t runSeed, std::int32_t levelId, std::int32_t index) {
    // The values are mixed in one after another: with a single xor of all three, level 1 with
    // index 2 and level 2 with index 1 would share a seed. The constant keeps run seed 0 from
    // entering the first Mix as 0, which would come out as 0.
    std::uint32_t seed = Mix(runSeed ^ 0x9E3779B9u);
    seed = Mix(seed ^ static_cast<std::uint32_t>(levelId));
    return Mix(seed ^ static_cast<std::uint32_t>(index));
}

LevelPlayouts::LevelPlayouts(std::shared_ptr<Level> played) : level(std::move(played)) {}

LevelPlayouts::~LevelPlayouts() = default;

PlayoutResult LevelPlayouts::Play(MovePlayer& player, std::uint32_t seed) {
    const double start = ProcessorSeconds();
    PlayoutResult result;
    random.Seed(seed);

    if (!run) {
        LevelSession::Setup setup;
        setup.Sounds = false;
        setup.Random = &random;
        run = std::make_unique<LevelSession>(level, Settings::GameRules(), std::move(setup));
        counter = std::make_unique<BatchCounter>(*run);
        counter->CountInto(&result, Settings::GameRules().Selection == SelectionType::BlastTap);
        run->Build();
    } else {
        counter->CountInto(&result, Settings::GameRules().Selection == SelectionType::BlastTap);
        run->Reset();
    }
    run->StartRules();
    run->SetState(GameStates::Started);
    const int moves = run->Moves();

    // Every move spends one, so the moves bound the loop; the margin only guards against a move that
    // spends none.
    bool stuck = false;
    for (int turn = 0; turn < moves + 10 && !run->IsOver() && run->Moves() > 0 && run->RemainingTarget() > 0;
         ++turn) {
        const std::vector<MovePlayer::Cell> move = player.NextMove(*run);
        if (move.empty()) {
            stuck = true;
            break;
        }
        for (const auto& [row, column] : move) {
            run->Tap(row, column);
        }
        run->Settle();
    }
    // The last checks: the win 1.0 s after the last after-match step, the lose 2.5 s after the last move.
    run->RunOut();
    // Comes after RunOut, so matches raised during it still count. The result is a local of this
    // call, so its address must not stay behind in the counter.
    counter->CountInto(nullptr, false);

    // A win's score includes its finale, which turns the moves left into rockets.
    result.MovesLeft = run->Finale() ? run->Finale()->StartMoves : run->Moves();
    result.Score = run->FinalScore();
    result.Shuffles = run->Flow().BoardShuffler()->TotalShuffles();
    switch (run->Result()) {
        case LevelSession::Outcome::Won:
            result.End = PlayoutEnd::Won;
            result.MovesUsed = moves - run->Moves();
            break;
        case LevelSession::Outcome::Lost:
            result.End = PlayoutEnd::Lost;
            result.MovesUsed = moves;
            break;
        // Still undecided after RunOut: stuck if the player had no move, otherwise counted as
        // lost. MovesUsed is the full number even for a stuck run that had moves left.
        case LevelSession::Outcome::Playing:
            result.End = stuck ? PlayoutEnd::Stuck : PlayoutEnd::Lost;
            result.MovesUsed = moves;
            break;
    }
    result.Seconds = ProcessorSeconds() - start;
    return result;
}

PlayoutResult PlayLevel(const std::shared_ptr<Level>& level, MovePlayer& player, std::uint32_t seed) {
    LevelPlayouts playouts(level);
    return playouts.Play(player, seed);
}

}  // namespace Sim
