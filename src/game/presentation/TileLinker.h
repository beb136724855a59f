#pragma once

#include "logic/levels/PackName.h"
#include "logic/tiles/Tile.h"
#include "platform/engine/Component.h"
#include "platform/services/Events.h"

class TileDatabase;
class TileViewSpawner;
namespace MatchCore {
class GridModel;
}

class RunContext;

// Gives every tile of the board a view: the whole first board before the first frame, and each tile
// the refill adds during play, entering two rows above its column.
class TileLinker : public Engine::Component {
public:
    explicit TileLinker(RunContext& run) : run(run) {}

    const TileDatabase* tileDatabase = nullptr;
    TileViewSpawner* tileSpawner = nullptr;
    // New tiles of a column enter stacked above it in the order of their cells, each as far above
    // its cell as the column drops, so they fall together without overlapping; false: all at the
    // same point two rows above.
    bool stackEntering = false;

    // The row above the board where the view of a new tile at (row, column) enters.
    int EntryRow(int row, int column) const;

    void SpawnAllGrid();
    void SpawnTile(const MatchCore::TilePtr& tile);
    void OnTileSpawnAbove(const MatchCore::TilePtr& tile);
    void SpawnAbove(const MatchCore::TilePtr& tile);

protected:
    void Awake() override;
    void Start() override { SpawnAllGrid(); }
    void OnDestroy() override { spawnSubscription.Reset(); }

private:
    MatchCore::GridModel* model = nullptr;
    PackName packName = PackName::Colors;
    ScopedSubscription spawnSubscription;

    RunContext& run;
};
