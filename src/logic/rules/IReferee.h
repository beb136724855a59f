#pragma once

#include <cstdint>

class TileView;

// Counts the matched tiles of a level and decides whether its objectives are met.
class IReferee {
public:
    virtual ~IReferee() = default;
    // A removed tile of this id is counted towards its objective (the board logic tells, once per
    // tile, right after the tile's views were told to go).
    virtual void Collect(std::int32_t id) = 0;
    // A removed tile's view is leaving the board: sent off to its objective's entry while the
    // objective still needs tiles, else crushed in place. Counts nothing.
    virtual void SendOff(TileView* tile) = 0;
    // True when nothing remains to collect.
    virtual bool WinCondition() = 0;
};
