/*
 * Keeps the shown fraction of an image within 0 to 1.
 */
#include "platform/engine/Image.h"

#include <algorithm>

namespace Engine {

void Image::SetFillAmount(float value) {
    fillAmount = std::clamp(value, 0.0f, 1.0f);
}

}  // namespace Engine
