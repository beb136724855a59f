/*
 * Waits for the first frame in which a board view holds a tile, then gives the engine a single
 * list pairing picture names with the renderers they would be drawn on, and does nothing
 * afterwards.
 */
#include "game/presentation/PicturesAhead.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <utility>

#include "game/presentation/BoardTileView.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRenderer.h"

void PicturesAhead::Update() {
    if (sent) {
        return;
    }
    std::vector<BoardTileView*> views = Engine::FindObjectsOfType<BoardTileView>();
    // The board's views are made in the scene's first frames: the list waits for them.
    const auto shown = [](const BoardTileView* view) { return view->TileData() != nullptr; };
    if (std::none_of(views.begin(), views.end(), shown)) {
        return;
    }
    sent = true;
    std::vector<std::pair<std::string, const Engine::SpriteRenderer*>> later;
    std::set<std::int32_t> ids;
    for (const BoardTileView* view : views) {
        // Takes one view per tile id: views with ids 1, 2, 1, 3, 2 give three passes, and the
        // repeats are skipped.
        if (!shown(view) || !ids.insert(view->TileData()->Id()).second) {
            continue;
        }
        for (const auto& pack : view->superIcons) {
            for (const auto& icon : pack.Icons) {
                if (icon.Id != view->TileData()->Id()) {
                    continue;
                }
                later.emplace_back(icon.Icon, view->superRenderer);
                later.emplace_back(icon.Icon, view->hintRenderer);
            }
        }
        // True on the first accepted view alone, so the effect pictures are listed once, with that
        // view's renderer.
        if (ids.size() == 1) {
            for (const std::string& sprite : effectSprites) {
                later.emplace_back(sprite, view->colorRenderer);
            }
        }
    }
    Engine::PicturesAhead(later);
}
