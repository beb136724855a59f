/*
 * Asks the current backend for the text's size and, without one, estimates from the byte count:
 * four bytes at FontSize 48 give 96 by 57.6.
 */
#include "platform/engine/Label.h"

namespace Engine {

TextExtent Label::Measure() const {
    if (Backend* backend = CurrentBackend()) {
        return backend->MeasureText(Font, FontSize, text);
    }
    return {FontSize * 0.5f * static_cast<float>(text.size()), FontSize * 1.2f};
}

}  // namespace Engine
