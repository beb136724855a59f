/*
 * Turns changes of the move counter and the end of a level into sentences for the platform's
 * announcer. Awake subscribes one handler each to the counter, the win and the loss, and OnDestroy
 * drops all three. The handlers keep no state of their own: the moves line is built afresh from
 * the run's targets each time.
 */
#include "game/screens/PlayAnnouncer.h"

#include <array>

#include "logic/core/GameInfo.h"
#include "logic/core/RefereeModel.h"
#include "logic/core/RunContext.h"
#include "platform/engine/Application.h"
#include "platform/services/TextFormat.h"

namespace {

// The tile ids' colours, as the packs draw them (each id also has its own shape).
constexpr std::array<const char*, 6> ColourNames{"red", "blue", "yellow", "green", "purple", "orange"};

// Ids past the table wrap round: 7 % 6 is 1, so id 7 reads "blue". The sign is tested first
// because a negative id cast to size_t would become a huge number and land on an arbitrary colour.
const char* ColourOf(std::int32_t id) {
    return id >= 0 ? ColourNames[static_cast<size_t>(id) % ColourNames.size()] : "other";
}

}  // namespace

std::string PlayAnnouncer::MovesLine(int moves) const {
    std::string line = Platform::Format(moves == 1 ? "{0} move left." : "{0} moves left.", moves);
    // Being empty also marks the first entry, which brings the heading; later ones bring a comma.
    // With 6 of id 0 and 2 of id 3 left this becomes " To collect: 6 red, 2 green".
    std::string open;
    const auto& targets = run.Info.Targets;
    if (targets && targets->TargetModels) {
        for (const auto& objective : *targets->TargetModels) {
            if (objective && objective->RemainingAmount() > 0) {
                open += Platform::Format(open.empty() ? " To collect: {0} {1}" : ", {0} {1}",
                                         objective->RemainingAmount(), ColourOf(objective->Id));
            }
        }
    }
    return line + (open.empty() ? " All collected." : open + ".");
}

void PlayAnnouncer::Awake() {
    GameInfo& info = run.Info;
    if (info.Moves) {
        movesSubscription = ScopedSubscription(ChangeEventOf(info.Moves), this, &PlayAnnouncer::OnMoves);
    }
    winSubscription = ScopedSubscription(run.Events.Win, this, &PlayAnnouncer::OnWin);
    loseSubscription = ScopedSubscription(run.Events.Lose, this, &PlayAnnouncer::OnLose);
}

void PlayAnnouncer::OnDestroy() {
    movesSubscription.Reset();
    winSubscription.Reset();
    loseSubscription.Reset();
}

void PlayAnnouncer::OnMoves(const int& moves) {
    // After the win the finale counts the moves left down; the win was the last word.
    if (run.Events.Win->WasInvoked()) {
        return;
    }
    Engine::Application::Announce(MovesLine(moves));
}

void PlayAnnouncer::OnWin() {
    Engine::Application::Announce("Level complete. Well done!");
}

void PlayAnnouncer::OnLose() {
    Engine::Application::Announce("Out of moves. The level is lost.");
}
