/*
 * Copies an owning pointer for each matched tile out of the grid before raising the matches, so
 * the raw pointers inside them outlive removals made by subscribers.
 */
#include "logic/board/MatchChecker.h"

#include "logic/board/GridModel.h"
#include "logic/board/MatchFinder.h"
#include "logic/util/ArgumentNullError.h"

namespace MatchCore {

MatchChecker::MatchChecker(RunContext& run, MatchFinder* matchFinder) : run(run), matchFinder(matchFinder) {
    ArgumentNullError::ThrowIfNull(matchFinder, "matchFinder");
}

bool MatchChecker::Check() {
    std::vector<Match> matches = matchFinder->FindAll(2);
    if (matches.empty()) {
        return false;
    }
    const GridModel& model = *matchFinder->Model();
    for (const Match& match : matches) {
        for (const Tile* tile : match.Tiles) {
            held.push_back(model.Tiles(tile->Row(), tile->Column()));
        }
    }
    run.Events.Matches->Invoke(std::move(matches));
    // Released only once Invoke has returned; until then subscribers may still read these tiles.
    held.clear();
    return true;
}

}  // namespace MatchCore
