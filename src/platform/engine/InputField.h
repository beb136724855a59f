#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/PointerHandler.h"

namespace Engine {

class Label;

// A one-line text entry: a click focuses it, typed text is appended, Backspace removes the last
// character, Return (or a press elsewhere, or Escape) ends the edit and raises OnEndEdit.
class InputField : public Component, public PointerHandler {
public:
    enum class Content : std::uint8_t { Standard, IntegerNumber };

    InputField() = default;
    InputField(const InputField& other);

    Label* TextLabel = nullptr;    // shows the text
    Label* Placeholder = nullptr;  // shown while the text is empty
    Content ContentType = Content::Standard;
    int CharacterLimit = 0;  // 0: no limit

    const std::string& Text() const { return text; }
    // Sets the text without raising an event.
    void SetText(std::string value);
    bool IsFocused() const { return focused; }
    void Focus();
    // Ends the edit (when focused) and raises OnEndEdit with the text.
    void EndEdit();
    // For scripts: sets the text and ends the edit as a player typing it and pressing Return would.
    void Submit(std::string value);

    Event<const std::string&>& OnEndEdit() { return onEndEdit; }
    Event<const std::string&>& OnValueChanged() { return onValueChanged; }

    void OnPointerClick(const PointerEventData& data) override;

protected:
    void Update() override;
    void OnDisable() override;
    void OnCloned(const CloneMap& map) override;

private:
    void Refresh();
    bool Accepts(char c) const;

    std::string text;
    bool focused = false;
    Event<const std::string&> onEndEdit;
    Event<const std::string&> onValueChanged;
};

}  // namespace Engine
