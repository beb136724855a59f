#include "platform/engine/Ui.h"

#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/InputField.h"
#include "platform/engine/InputSystem.h"
#include "platform/engine/Label.h"
#include "platform/engine/UiLayout.h"

namespace Engine {

std::vector<Graphic*> Ui::RaycastAll(Vec2 screen) {
    return Detail::RaycastUi(screen);
}

bool Ui::IsPointerOverUi(Vec2 screen) {
    return !Detail::RaycastUi(screen).empty();
}

Button* Ui::FindButton(std::string_view name) {
    const std::vector<Button*> buttons = FindObjectsOfType<Button>();
    for (Button* button : buttons) {
        if (button->Owner().Name() == name) {
            return button;
        }
    }
    for (Button* button : buttons) {
        for (Label* label : button->Owner().GetComponentsInChildren<Label>()) {
            if (label->Text() == name) {
                return button;
            }
        }
    }
    return nullptr;
}

bool Ui::ClickButton(std::string_view name) {
    Button* button = FindButton(name);
    return button != nullptr && button->Click();
}

InputField* Ui::FindInputField(std::string_view name) {
    for (InputField* field : FindObjectsOfType<InputField>()) {
        if (field->Owner().Name() == name) {
            return field;
        }
    }
    return nullptr;
}

InputField* Ui::FocusedInputField() {
    return Detail::InputSystem::Get().Focused();
}

}  // namespace Engine
