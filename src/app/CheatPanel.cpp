/*
 * Turns the text typed into the input field into the level that Play starts next, and reports the
 * choice. The listener captures this panel, so OnDestroy has to remove what Awake added.
 */
#include "app/CheatPanel.h"

#include <charconv>

#include "app/MenuPanel.h"
#include "logic/core/LevelSelector.h"
#include "logic/core/Settings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/services/Log.h"
#include "platform/services/TextFormat.h"

void CheatPanel::Awake() {
    if (input) {
        listener = input->OnEndEdit().AddListener([this](const std::string& text) { OnEndEdit(text); });
    }
}

void CheatPanel::OnDestroy() {
    if (input && listener) {
        input->OnEndEdit().RemoveListener(listener);
    }
}

void CheatPanel::OnEndEdit(const std::string& text) {
    // The edit also ends when the overlay is hidden or Escape is pressed: that is a cancel.
    if (!Owner().ActiveInHierarchy() || Engine::Input::GetKeyDown(Engine::Key::Escape)) {
        return;
    }
    Log::Info("Selected lvl id = " + text);
    std::int32_t id = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, id);
    // "12a" stops before the end, and empty or too large numbers set an error; all of them become
    // 0.
    if (ec != std::errc() || ptr != end) {
        id = 0;  // text that is not a number selects id 0
    }
    next.PickLevelById(id);
    // The pick may differ from the id asked for, or be null, so the message is built from the
    // level really chosen.
    const auto& level = next.Chosen();
    if (confirmation) {
        if (!level) {
            confirmation->SetText("No levels to pick from");
        } else if (level->Id() == id) {
            confirmation->SetText(Platform::Format("Play starts level {0}", id));
        } else {
            confirmation->SetText(Platform::Format("No level {0}: Play starts level {1}", text, level->Id()));
        }
    }
    if (menu) {
        menu->UpdateLevelText();
    }
}
