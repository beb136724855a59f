#include "logic/selection/TapBlastSelector.h"

#include "logic/board/MatchFinder.h"
#include "logic/core/GameInfo.h"
#include "logic/core/RunContext.h"
#include "logic/presentation/TileView.h"
#include "logic/util/ArgumentNullError.h"

namespace MatchCore {

TapBlastSelector::TapBlastSelector(RunContext& run, MatchFinder* matchFinder)
    : TileSelector(run), matchFinder(matchFinder) {
    ArgumentNullError::ThrowIfNull(matchFinder, "matchFinder");
}

void TapBlastSelector::OnTileSelected(TileView* view) {
    if (!view || !view->TileData() || !IsOnBoard(*view)) {
        return;
    }
    if (firing) {
        // A tap raised while a batch is being carried out (no input does this): a batch of its own.
        SelectInto(*view, std::vector<Match>(1));
        return;
    }
    SelectInto(*view, batch);
}

void TapBlastSelector::SelectInto(TileView& view, std::vector<Match>&& matches) {
    SelectInto(view, matches);
}

void TapBlastSelector::SelectInto(TileView& view, std::vector<Match>& matches) {
    // One match in a list kept from tap to tap: the batch and its tiles' room are allocated once.
    matches.resize(1);
    Match& match = matches.front();
    const TilePtr& tile = view.TileData();
    if (tile->SuperElement()) {
        matchFinder->FindOnlySupers(tile->Row(), tile->Column(), match);
    } else {
        matchFinder->FindNoSuper(tile->Row(), tile->Column(), match);
        if (match.Count() < 2) {
            match.Tiles.clear();
            view.Shake();
            return;
        }
    }
    firing = true;
    run.Events.Matches->InvokeShared(matches);
    // The kept batch forgets its tiles once carried out: nothing may read them after they leave.
    match.Tiles.clear();
    firing = false;
    run.Info.Moves->SetValue(run.Info.Moves->Value() - 1);
}

}  // namespace MatchCore
