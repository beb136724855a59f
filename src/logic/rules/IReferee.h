#pragma once

class TileView;

// Counts the matched tiles of a level and decides whether its objectives are met.
class IReferee {
public:
    virtual ~IReferee() = default;
    // A matched tile's view is leaving the board: count it and send it off (fly or crush).
    virtual void OnTileMatch(TileView* tile) = 0;
    // True when nothing remains to collect.
    virtual bool WinCondition() = 0;
};
