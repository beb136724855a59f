#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/DrawList.h"
#include "platform/engine/MathTypes.h"

namespace Engine {

struct Ray {
    Vec3 Origin;
    Vec3 Direction{0, 0, -1};  // into the scene
};

// An orthographic camera looking at the world plane; its object's world position is the view centre.
// The aspect comes from the screen.
class Camera : public Component {
public:
    // World units from the centre of the view to its top edge.
    float OrthographicSize = 5.0f;
    Color Background{0.1f, 0.1f, 0.15f, 1.0f};
    // Only a main camera is drawn and used for screen conversions.
    bool IsMain = true;

    // The first enabled main camera of the loaded scenes, or null.
    static Camera* Main();

    float Aspect() const;
    // Screen pixels (origin top-left, y down) to the world point under them (z from the camera).
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // The ray through a screen point; for this flat view its origin is the world point under it.
    Ray ScreenPointToRay(Vec3 screen) const;
    CameraView View() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
