#pragma once

#include <memory>

#include "platform/services/Events.h"

namespace SuperElements {
class SuperElement;
}

namespace MatchCore {

// A coloured piece on the board, possibly carrying a super element. Shared by the model, matches,
// the removal queue and its view.
class Tile {
public:
    Tile(int id, int row, int column) : id(id), row(row), column(column) {}

    int Id() const { return id; }
    void SetId(int value) { id = value; }
    int Row() const { return row; }
    void SetRow(int value) { row = value; }
    int Column() const { return column; }
    void SetColumn(int value) { column = value; }

    const std::shared_ptr<SuperElements::SuperElement>& SuperElement() const { return superElement; }
    // A plain store, with no notice (combos clear their tiles this way).
    void SetSuperElement(std::shared_ptr<SuperElements::SuperElement> value) {
        superElement = std::move(value);
    }

    // Where a run keeps its own view of this tile (a standalone run's view list), so the view is
    // found without a search; -1 for none. The keeper checks the view there is still this tile's.
    int ViewSlot() const { return viewSlot; }
    void SetViewSlot(int value) { viewSlot = value; }

    void ChangeCell(int newRow, int newColumn) {
        row = newRow;
        column = newColumn;
    }
    // Stores the super element; a non-empty one raises SuperElementCreation.
    void AssignSuperElement(std::shared_ptr<SuperElements::SuperElement> value);
    // The view of this tile is to disappear now.
    void KillView() { ViewDisappearing.Invoke(); }
    // This tile's super element fires now.
    void PlaySuperElementExplodeAnimation() { SuperElementExplosion.Invoke(); }

    SimpleEvent<> ViewDisappearing;
    SimpleEvent<> SuperElementCreation;
    SimpleEvent<> SuperElementExplosion;

private:
    int id;
    int row;
    int column;
    int viewSlot = -1;
    std::shared_ptr<SuperElements::SuperElement> superElement;
};

using TilePtr = std::shared_ptr<Tile>;

}  // namespace MatchCore
