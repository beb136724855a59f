#include "logic/board/Tile.h"

#include "logic/board/super/SuperElement.h"

namespace MatchCore {

void Tile::AssignSuperElement(std::shared_ptr<SuperElements::SuperElement> value) {
    // Stored before the event, so handlers already find the new element; assigning null clears it
    // silently.
    superElement = std::move(value);
    if (superElement) {
        SuperElementCreation.Invoke();
    }
}

}  // namespace MatchCore
