/*
 * Turns a batch of matches into tile announcements and super element work, by rules that differ
 * between the logic states. Each DoLogic walks the batch in order and sends every match down one
 * path: plain announcement, creation of a super element, or firing the ones already there. The
 * creation paths share one helper that spares tiles carrying a super element. CreateLogicState
 * picks the state from its name.
 */
#include <algorithm>

#include "board/AftergameState.h"
#include "board/GameState.h"
#include "board/GameStateBlast.h"
#include "board/LogicStateFactory.h"
#include "board/PreparingState.h"
#include "board/super/SuperElementsCreator.h"
#include "board/super/SuperElementsHandler.h"
#include "core/GameEvents.h"

namespace MatchCore {

namespace {

// Announces the match's tiles that carry no super element now (the one just created stays).
void RemoveTilesWithoutSuper(const Match& match) {
    for (const auto& tile : match.Tiles) {
        if (!tile->SuperElement()) {
            GameEvents::TileDataMatch->Invoke(tile);
        }
    }
}

}  // namespace

// Uses neither the handler nor the creator, so a match of any size takes the plain path and
// creates no super element.
void PreparingState::DoLogic(const std::vector<Match>& matches, SuperElements::SuperElementsHandler*,
                             SuperElements::SuperElementsCreator*) {
    for (const auto& match : matches) {
        SimpleMatch(match);
    }
}

void GameState::DoLogic(const std::vector<Match>& matches,
                        SuperElements::SuperElementsHandler* superElementsHandler,
                        SuperElements::SuperElementsCreator* superElementsCreator) {
    // Runs for the whole batch before the loop, because the loop may put new super elements on
    // tiles and those must not be taken for ones that were there before the move.
    superElementsHandler->KillSuperElementsFirst(matches);
    for (const auto& match : matches) {
        // A count of 3 takes the plain path, a count of 4 or more goes to creation.
        if (match.Count() < 4) {
            SimpleMatch(match);
        } else {
            SuperCreationMatch(match, superElementsCreator);
        }
    }
}

void GameState::SuperCreationMatch(const Match& match,
                                   SuperElements::SuperElementsCreator* superElementsCreator) {
    // Creation has to come first: the next call reads which tiles carry a super element, and in
    // reverse order the tile meant to keep the new one would be announced with the rest.
    superElementsCreator->Create(match);
    RemoveTilesWithoutSuper(match);
}

void GameStateBlast::DoLogic(const std::vector<Match>& matches,
                             SuperElements::SuperElementsHandler* superElementsHandler,
                             SuperElements::SuperElementsCreator* superElementsCreator) {
    for (const auto& match : matches) {
        // std::all_of is true for an empty range, so without this skip an empty match would pass
        // as all supers and reach the branches below.
        if (match.Tiles.empty()) {
            continue;
        }
        const bool allSupers = std::all_of(match.Tiles.begin(), match.Tiles.end(), [](const TilePtr& tile) {
            return tile->SuperElement() != nullptr;
        });
        // One super alone is fired, two or more are combined. A mix such as two supers and one
        // plain tile goes to creation instead, and tiles that carry a super element after it are
        // not announced.
        if (allSupers) {
            if (match.Count() == 1) {
                superElementsHandler->KillSuper(match.Tiles[0]);
            } else {
                superElementsHandler->Combo(match.Tiles);
            }
        } else {
            SuperCreationMatch(match, superElementsCreator);
        }
    }
}

void GameStateBlast::SuperCreationMatch(const Match& match,
                                        SuperElements::SuperElementsCreator* superElementsCreator) {
    superElementsCreator->CreateBlast(match);
    RemoveTilesWithoutSuper(match);
}

// The name must match exactly, case included. Any other text gives null, so the caller has to test
// the result; each successful call makes a new state.
std::shared_ptr<BaseLogicState> CreateLogicState(std::string_view name) {
    if (name == "PreparingState") {
        return std::make_shared<PreparingState>();
    }
    if (name == "GameState") {
        return std::make_shared<GameState>();
    }
    if (name == "GameStateBlast") {
        return std::make_shared<GameStateBlast>();
    }
    if (name == "AftergameState") {
        return std::make_shared<AftergameState>();
    }
    return nullptr;
}

}  // namespace MatchCore
