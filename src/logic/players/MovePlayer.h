#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class LevelSession;

// A way of playing a level: given the run at rest, the taps of its next move (one cell under the
// blast rule, three under the tap rule; during the tutorial its tile). A player keeps no random
// state of its own: what it draws comes from the one shared source of the run it plays (or of its
// look-ahead, which starts from that run's), so a seed replays its choices.
class MovePlayer {
public:
    using Cell = std::pair<int, int>;

    virtual ~MovePlayer() = default;
    virtual const char* Name() const = 0;
    // The taps of the next move; empty when there is none (or while the tutorial shows no tile).
    virtual std::vector<Cell> NextMove(LevelSession& session) = 0;

    // The players by their command-line names: random, largest, objective, lookahead, search.
    static std::unique_ptr<MovePlayer> Create(std::string_view name);
    static const std::vector<std::string>& Names();

protected:
    // During the tutorial only its tile may be tapped: that tile, or no move while none is shown.
    // Nothing when the tutorial does not decide.
    static std::optional<std::vector<Cell>> TutorialMove(const LevelSession& session);
};
