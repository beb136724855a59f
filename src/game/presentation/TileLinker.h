#pragma once

#include "logic/board/Tile.h"
#include "logic/levels/PackName.h"
#include "platform/engine/Component.h"
#include "platform/services/Events.h"

class TileDatabase;
class TileViewSpawner;
namespace MatchCore {
class GridModel;
}

// Gives every tile of the board a view: the whole first board before the first frame, and each tile
// the refill adds during play, entering two rows above its column.
class TileLinker : public Engine::Component {
public:
    const TileDatabase* tileDatabase = nullptr;
    TileViewSpawner* tileSpawner = nullptr;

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
};
