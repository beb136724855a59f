/*
 * Update runs Touch each frame, which sends new contacts through HitAt to ChoseSameTile, where the
 * tile is clicked. HitAt stops early when the interface is under the point or there is no main
 * camera.
 */
#include "game/selection/TouchHandler.h"

#include "game/presentation/BoardTileView.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Ui.h"
#include "platform/services/Log.h"

void TouchHandler::Touch() {
    for (int i = 0; i < Engine::Input::TouchCount(); ++i) {
        const Engine::Touch touch = Engine::Input::GetTouch(i);
        // Held, moving and ending contacts are skipped, so one finger clicks once however long it
        // stays down.
        if (touch.Phase != Engine::TouchPhase::Began) {
            continue;
        }
        HitAt(touch.Position);
    }
}

void TouchHandler::Mouse() {
    if (Engine::Input::GetMouseButtonDown(Engine::MouseButton::Left)) {
        HitAt(Engine::Input::MousePosition());
    }
}

void TouchHandler::HitAt(Platform::Vec2 screen) {
    // A panel, button or fader that is up takes the touch: nothing beneath it is tapped.
    if (Engine::Ui::IsPointerOverUi(screen)) {
        return;
    }
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) {
        return;
    }
    const Engine::Ray ray = camera->ScreenPointToRay({screen.x, screen.y, 0});
    // The hits member is handed in as the result list, so its storage can serve one touch after
    // another.
    Engine::Physics2D::OverlapCircleAll({ray.Origin.x, ray.Origin.y}, size, tileLayer, hits);
    if (!hits.empty()) {
        ChoseSameTile(hits);
    }
}

// Needs at least one collider, as front() on an empty list is undefined; HitAt checks this first.
// The loop only logs, and the first collider alone decides what is clicked.
void TouchHandler::ChoseSameTile(const std::vector<Engine::BoxCollider2D*>& found) {
    for (Engine::BoxCollider2D* hit : found) {
        auto* view = hit->Owner().GetComponent<BoardTileView>();
        if (!view || !view->SharedData()) {
            Log::Warning("TILE IS NULL");
        }
    }
    if (auto* first = found.front()->Owner().GetComponent<BoardTileView>()) {
        first->Click();
    }
}
