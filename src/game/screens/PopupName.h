/*
 * Numbers the modal panels and gives each a readable name for messages such as the handler's
 * warning about a panel it can't find.
 */
#pragma once

#include <cstdint>

// The modal panels, by the name their handler finds them.
enum class PopupName : std::int32_t { Win = 0, Lose = 1, Pause = 2, Settings = 3, LevelPreview = 4, End = 5 };

inline const char* ToString(PopupName name) {
    switch (name) {
        case PopupName::Win:
            return "Win";
        case PopupName::Lose:
            return "Lose";
        case PopupName::Pause:
            return "Pause";
        case PopupName::Settings:
            return "Settings";
        case PopupName::LevelPreview:
            return "LevelPreview";
        case PopupName::End:
            return "End";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}
