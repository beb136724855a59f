#pragma once

#include "game/presentation/BoardTileView.h"
#include "game/presentation/Pool.h"
#include "logic/core/RunContext.h"

// The pool of the board's tile views.
class TileViewSpawner : public Pool<BoardTileView> {
public:
    explicit TileViewSpawner(RunContext& run) : run(run) {}

    // A free view placed at the cell's position with no rotation, switched on (its enabled step runs).
    BoardTileView* SpawnTile(int row, int column) {
        const Platform::Vec3 p = run.Geometry.GetTilePosition(row, column);
        BoardTileView* view = Spawn(Platform::Vec3{p.x, p.y, p.z}, 0);
        if (view) {
            view->Owner().SetActive(true);
        }
        return view;
    }

private:
    RunContext& run;
};
