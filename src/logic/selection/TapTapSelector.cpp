/*
 * Gathers tapped views of one id and, at the third, sends them out as matches and spends a move. A
 * tap on another id drops the gathered views and starts again with the new one. The list holds
 * plain pointers, so views that leave must raise TileDeselected, which removes them here.
 */
#include "logic/selection/TapTapSelector.h"

#include <algorithm>

#include "logic/core/GameInfo.h"
#include "logic/core/RunContext.h"
#include "logic/presentation/TileView.h"
#include "logic/tiles/Match.h"

namespace MatchCore {

namespace {
std::vector<TileView*> NewSelectionList() {
    std::vector<TileView*> list;
    list.reserve(3);
    return list;
}
}  // namespace

TapTapSelector::TapTapSelector(RunContext& run) : TileSelector(run) {
    selectedId = NoSelection;
    // A virtual call in a constructor runs this class's own version, not a subclass's override.
    ResetSelected();
}

void TapTapSelector::ResetSelected() {
    selectedTiles = NewSelectionList();
    selectedId = NoSelection;
}

void TapTapSelector::RestoreSelection(int id, const std::vector<TileView*>& views) {
    ResetSelected();
    selectedTiles.insert(selectedTiles.end(), views.begin(), views.end());
    selectedId = views.empty() ? NoSelection : id;
}

void TapTapSelector::OnTileSelected(TileView* tile) {
    AddById(tile);
}

void TapTapSelector::AddById(TileView* view) {
    if (!view || !view->TileData() || !IsOnBoard(*view)) {
        return;
    }
    const int id = view->SharedData() ? view->SharedData()->Id : view->TileData()->Id();
    if (id == selectedId) {
        selectedTiles.push_back(view);
        Fire();
    } else {
        // This leaves selectedId as it was, so it must be set again below.
        ResetSelectedTiles();
        selectedTiles.push_back(view);
        selectedId = id;
    }
}

void TapTapSelector::ResetSelectedTiles() {
    if (!selectedTiles.empty()) {
        run.Events.ResetSelectedTiles->Invoke();
        for (TileView* view : selectedTiles) {
            view->Highlight(false);
        }
    }
    selectedTiles = NewSelectionList();
}

void TapTapSelector::Fire() {
    if (selectedTiles.size() < 3) {
        return;
    }
    // Built in full before the event: a handler that deselects views changes selectedTiles through
    // OnTileDeselected.
    std::vector<Match> matches;
    matches.reserve(selectedTiles.size());
    for (TileView* view : selectedTiles) {
        Match match;
        match.Tiles.push_back(view->TileData().get());
        matches.push_back(std::move(match));
    }
    run.Events.Matches->Invoke(std::move(matches));
    // Spent after the event, so its handlers still see the old number of moves.
    run.Info.Moves->SetValue(run.Info.Moves->Value() - 1);
    ResetSelected();
}

void TapTapSelector::OnTileDeselected(TileView* tile) {
    auto it = std::find(selectedTiles.begin(), selectedTiles.end(), tile);
    if (it != selectedTiles.end()) {
        selectedTiles.erase(it);
    }
    if (selectedTiles.empty()) {
        ResetSelected();
    }
}

}  // namespace MatchCore
