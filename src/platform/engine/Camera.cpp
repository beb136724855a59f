/*
 * Converts between screen pixels and world points for a flat view centred on the camera's object,
 * and registers the camera with the draw system in OnEnable and OnDisable. Both conversions use
 * the same half height and aspect, so one undoes the other, and View passes those numbers on for
 * drawing. The screen size is read again on each call, so a result holds only for the current
 * screen.
 */
#include "platform/engine/Camera.h"

#include <algorithm>

#include "platform/engine/Application.h"
#include "platform/engine/DrawSystem.h"
#include "platform/engine/GameObject.h"

namespace Engine {

Camera* Camera::Main() {
    return Detail::DrawSystem::Get().MainCamera();
}

void Camera::OnEnable() {
    Detail::DrawSystem::Get().AddCamera(*this);
}

void Camera::OnDisable() {
    Detail::DrawSystem::Get().RemoveCamera(*this);
}

float Camera::Aspect() const {
    const PixelSize screen = Application::ScreenSize();
    // A screen without height counts as square, which avoids a division by zero.
    return screen.height > 0 ? static_cast<float>(screen.width) / static_cast<float>(screen.height) : 1.0f;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const PixelSize size = Application::ScreenSize();
    const float w = static_cast<float>(std::max(1, size.width));
    const float h = static_cast<float>(std::max(1, size.height));
    const Vec3 center = Owner().Position();
    const float halfHeight = OrthographicSize;
    const float halfWidth = OrthographicSize * Aspect();
    // Pixels become -1..1 across the view, with y flipped. On a 1080 x 1920 screen with size 5,
    // halfWidth is 2.8125, so pixel (0, 0) lands 2.8125 left of the centre and 5 above it.
    return {center.x + (screen.x / w * 2.0f - 1.0f) * halfWidth,
            center.y + (1.0f - screen.y / h * 2.0f) * halfHeight, center.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const PixelSize size = Application::ScreenSize();
    const float w = static_cast<float>(std::max(1, size.width));
    const float h = static_cast<float>(std::max(1, size.height));
    const Vec3 center = Owner().Position();
    const float halfHeight = OrthographicSize;
    const float halfWidth = OrthographicSize * Aspect();
    // OrthographicSize is a divisor here, so it must not be zero.
    return {((world.x - center.x) / halfWidth + 1.0f) * 0.5f * w,
            (1.0f - (world.y - center.y) / halfHeight) * 0.5f * h, world.z - center.z};
}

Ray Camera::ScreenPointToRay(Vec3 screen) const {
    Ray ray;
    ray.Origin = ScreenToWorldPoint(screen);
    return ray;
}

CameraView Camera::View() const {
    CameraView view;
    const Vec3 center = Owner().Position();
    view.Center = {center.x, center.y};
    view.HalfHeight = OrthographicSize;
    view.Aspect = Aspect();
    view.Background = Background;
    return view;
}

}  // namespace Engine
