#include "logic/audio/SoundEvent.h"

const char* ToString(SoundEvent soundEvent) {
    switch (soundEvent) {
        case SoundEvent::TileTap:
            return "TileTap";
        case SoundEvent::UITap:
            return "UITap";
        case SoundEvent::Win:
            return "Win";
        case SoundEvent::Lose:
            return "Lose";
        case SoundEvent::MatchRising:
            return "MatchRising";
    }
    return "Unknown";
}
