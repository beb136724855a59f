#pragma once

#include <string>

#include "platform/engine/Component.h"

// Draws the board's cells under the tiles: a cell plate for every holding cell, a glass sheen over
// glass cells and block art on blocks. Made once, before the first frame, from the model.
class BoardBackdrop : public Engine::Component {
public:
    std::string cellSprite;
    std::string glassSprite;
    std::string blockSprite;
    int sortOrder = 0;
    int glassSortOrder = 13;

protected:
    void Start() override;
};
