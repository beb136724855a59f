#include "game/presentation/CameraCover.h"

#include "platform/engine/Camera.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"

void CameraCover::LateUpdate() {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!sprite || !camera) {
        return;
    }
    // A little beyond the edges, so no rounding leaves a line of the view uncovered.
    constexpr float Margin = 1.02f;
    const float height = 2 * camera->OrthographicSize * Margin;
    const Platform::Vec3 centre = camera->Owner().Position();
    sprite->Owner().SetPosition({centre.x, centre.y, sprite->Owner().Position().z});
    sprite->SetSize({height * camera->Aspect(), height});
}

void CameraCover::OnCloned(const Engine::CloneMap& map) {
    sprite = map.Remap(sprite);
}
