#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"

// Once the level is built and its board shown (before Start is tapped), tells the page which pictures
// the level can show and at which sizes, so they are decoded and copied while the target preview waits
// rather than in the middle of play: every sprite of the scene, the super elements and hint badges
// each shown tile can become, and the effects' pictures at the tiles' size.
class PicturesAhead : public Engine::Component {
public:
    // The effects' pictures (drawn about a tile's size).
    std::vector<std::string> effectSprites;

protected:
    void Update() override;

private:
    bool sent = false;
};
