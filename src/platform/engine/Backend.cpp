#include "platform/engine/Backend.h"

namespace Engine {

void Backend::InjectTap(Vec2 screen, std::int64_t finger) {
    // Down and up together: the engine shows the touch Began in the next frame and Ended in the one
    // after, as it does for a tap too quick for one frame.
    QueueInput(InputEvent::TouchDown(finger, screen));
    QueueInput(InputEvent::TouchUp(finger, screen));
}

}  // namespace Engine
