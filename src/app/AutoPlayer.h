#pragma once

// When a script's automatic move may be made; the moves themselves are the players' (src/logic/players).
class AutoPlayer {
public:
    // True when the board is at rest and a tap would be taken: play has started, no move is being
    // resolved and every tile view stands on its cell.
    static bool BoardIsReady();
};
