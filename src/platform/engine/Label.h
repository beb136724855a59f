#pragma once

#include <string>

#include "platform/engine/Backend.h"
#include "platform/engine/DrawList.h"
#include "platform/engine/Graphic.h"

namespace Engine {

// A user-interface text label: one line of UTF-8 text drawn inside its rectangle, vertically centred.
class Label : public Graphic {
public:
    static constexpr std::uint8_t Roles = RoleBit(ComponentRole::Graphic) | RoleBit(ComponentRole::Label);

    Label() { RaycastTarget = false; }

    float FontSize = 48;  // reference-canvas pixels
    TextAlign Align = TextAlign::Center;
    std::string Font;  // font asset path; empty: the backend's default font

    const std::string& Text() const { return text; }
    void SetText(std::string value) { text = std::move(value); }
    // The text's size at FontSize, measured by the backend.
    TextExtent Measure() const;

private:
    std::string text;
};

}  // namespace Engine
