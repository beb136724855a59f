/*
 * Gives a tile its super element, with notice.
 */
#include "logic/tiles/Tile.h"

namespace MatchCore {

void Tile::AssignSuperElement(std::shared_ptr<SuperElements::SuperElement> value) {
    superElement = std::move(value);
    if (superElement) {
        // Raised after the store, so handlers read the new element.
        SuperElementCreation.Invoke();
    }
}

}  // namespace MatchCore
