#include "app/CheatPanel.h"

#include <charconv>

#include "logic/levels/LevelSelector.h"
#include "platform/engine/GameObject.h"
#include "platform/services/Log.h"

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
    Log::Info("Selected lvl id = " + text);
    std::int32_t id = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, id);
    if (ec != std::errc() || ptr != end) {
        id = 0;  // text that is not a number selects id 0
    }
    LevelSelector::SelectLevelById(id);
}
