#include "logic/selection/TapBlastSelector.h"

#include "logic/board/MatchFinder.h"
#include "logic/core/ArgumentNullError.h"
#include "logic/core/GameInfo.h"
#include "logic/core/RunContext.h"
#include "logic/presentation/TileView.h"

namespace MatchCore {

TapBlastSelector::TapBlastSelector(RunContext& run, MatchFinder* matchFinder)
    : TileSelector(run), matchFinder(matchFinder) {
    ArgumentNullError::ThrowIfNull(matchFinder, "matchFinder");
}

void TapBlastSelector::OnTileSelected(TileView* view) {
    if (!view || !view->TileData() || !IsOnBoard(*view)) {
        return;
    }
    const TilePtr& tile = view->TileData();
    if (tile->SuperElement()) {
        Fire(matchFinder->FindOnlySupers(tile->Row(), tile->Column()));
        return;
    }
    Match match = matchFinder->FindNoSuper(tile->Row(), tile->Column());
    if (match.Count() >= 2) {
        Fire(std::move(match));
    } else {
        view->Shake();
    }
}

void TapBlastSelector::Fire(Match match) {
    std::vector<Match> matches;
    matches.push_back(std::move(match));
    run.Events.Matches->Invoke(std::move(matches));
    run.Info.Moves->SetValue(run.Info.Moves->Value() - 1);
}

}  // namespace MatchCore
