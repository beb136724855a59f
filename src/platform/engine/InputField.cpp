/*
 * Edits one line of text from the frame's typed input. Focus is recorded twice, in the field's own
 * flag and in InputSystem; Focus sets both and EndEdit releases both. While focused, Update takes
 * typed characters, then Backspace, then reports a change, and looks at the end keys last. Refresh
 * keeps the text label and the placeholder in step with the text.
 */
#include "platform/engine/InputField.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/InputSystem.h"
#include "platform/engine/Label.h"

namespace Engine {

// The copy starts unfocused and with fresh events, so it shares no listeners with the original.
// The label pointers are copied as they are, and OnCloned remaps them.
InputField::InputField(const InputField& other)
    : Component(other),
      PointerHandler(other),
      TextLabel(other.TextLabel),
      Placeholder(other.Placeholder),
      ContentType(other.ContentType),
      CharacterLimit(other.CharacterLimit),
      text(other.text) {}

void InputField::SetText(std::string value) {
    text = std::move(value);
    Refresh();
}

void InputField::Focus() {
    if (!IsActiveAndEnabled()) {
        return;
    }
    focused = true;
    Detail::InputSystem::Get().SetFocused(this);
}

void InputField::EndEdit() {
    if (!focused) {
        return;
    }
    // Cleared before the event is raised, so a listener that ends the edit again returns at once
    // and the event is not raised twice.
    focused = false;
    Detail::InputSystem& input = Detail::InputSystem::Get();
    if (input.Focused() == this) {
        input.SetFocused(nullptr);
    }
    // Listeners get a copy, so one that calls SetText does not change the value under the others.
    const std::string value = text;
    onEndEdit.Invoke(value);
}

void InputField::Submit(std::string value) {
    Focus();
    // Focus does nothing on an inactive field; with the flag set here, EndEdit still raises its
    // event.
    focused = true;
    SetText(std::move(value));
    onValueChanged.Invoke(text);
    EndEdit();
}

void InputField::OnPointerClick(const PointerEventData&) {
    Focus();
}

bool InputField::Accepts(char c) const {
    if (ContentType == Content::IntegerNumber) {
        // A minus counts only as the first character: "-5" is taken whole, while "5-" leaves "5".
        return (c >= '0' && c <= '9') || (c == '-' && text.empty());
    }
    // The cast lets the bytes of UTF-8 characters, 0x80 and above, pass while control characters
    // are dropped.
    return static_cast<unsigned char>(c) >= 0x20;
}

void InputField::Update() {
    if (!focused) {
        return;
    }
    bool changed = false;
    for (char c : Input::TypedText()) {
        if (CharacterLimit > 0 && text.size() >= static_cast<size_t>(CharacterLimit)) {
            break;
        }
        if (Accepts(c)) {
            text.push_back(c);
            changed = true;
        }
    }
    if (Input::GetKeyDown(Key::Backspace) && !text.empty()) {
        // Remove one whole UTF-8 character.
        size_t cut = text.size() - 1;
        // Continuation bytes have the top bits 10, so this steps back to the lead byte: for 61 C3
        // A9, cut goes from 2 to 1 and 61 stays.
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        text.erase(cut);
        changed = true;
    }
    // One event covers all the changes of a frame.
    if (changed) {
        Refresh();
        onValueChanged.Invoke(text);
    }
    // Checked last, so text typed in the same frame is part of the final value.
    if (Input::GetKeyDown(Key::Return) || Input::GetKeyDown(Key::Escape)) {
        EndEdit();
    }
}

void InputField::OnDisable() {
    EndEdit();
}

void InputField::OnCloned(const CloneMap& map) {
    TextLabel = map.Remap(TextLabel);
    Placeholder = map.Remap(Placeholder);
}

void InputField::Refresh() {
    if (TextLabel != nullptr) {
        TextLabel->SetText(text);
    }
    if (Placeholder != nullptr) {
        Placeholder->Owner().SetActive(text.empty());
    }
}

}  // namespace Engine
