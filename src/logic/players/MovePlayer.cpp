#include "logic/players/MovePlayer.h"

#include "logic/core/RunContext.h"
#include "logic/players/LargestGroupPlayer.h"
#include "logic/players/LookaheadPlayer.h"
#include "logic/players/ObjectivePlayer.h"
#include "logic/players/RandomPlayer.h"
#include "logic/players/SearchPlayer.h"
#include "logic/session/LevelSession.h"
#include "logic/tiles/Tile.h"

std::unique_ptr<MovePlayer> MovePlayer::Create(std::string_view name) {
    if (name == "random") {
        return std::make_unique<RandomPlayer>();
    }
    if (name == "largest") {
        return std::make_unique<LargestGroupPlayer>();
    }
    if (name == "objective") {
        return std::make_unique<ObjectivePlayer>();
    }
    if (name == "lookahead") {
        return std::make_unique<LookaheadPlayer>();
    }
    if (name == "search") {
        return std::make_unique<SearchPlayer>();
    }
    return nullptr;
}

const std::vector<std::string>& MovePlayer::Names() {
    static const std::vector<std::string> names{"random", "largest", "objective", "lookahead", "search"};
    return names;
}

std::optional<std::vector<MovePlayer::Cell>> MovePlayer::TutorialMove(const LevelSession& session) {
    // An isolated run has a closed gate of its own; the game's run reads its gate as it stands.
    if (session.State() != GameStates::Tutorial || session.Config().Isolated) {
        return std::nullopt;
    }
    // Between its steps (the board settling) the tutorial shows no tile: wait for the next one.
    const TutorialGate& gate = session.Context().Gate;
    if (!gate.isActive || !gate.tile) {
        return std::vector<Cell>{};
    }
    return std::vector<Cell>{{gate.tile->Row(), gate.tile->Column()}};
}
