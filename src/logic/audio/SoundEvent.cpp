/*
 * Gives each sound event its name as a constant string that callers need not free.
 */
#include "logic/audio/SoundEvent.h"

const char* ToString(SoundEvent soundEvent) {
    // There is no default case, so compilers can warn when a new enumerator is left out here. A
    // number cast to the enum without a matching case falls through to "Unknown".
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
        case SoundEvent::SuperMade:
            return "SuperMade";
        case SoundEvent::SuperFired:
            return "SuperFired";
        case SoundEvent::ComboFired:
            return "ComboFired";
        case SoundEvent::ObjectiveDone:
            return "ObjectiveDone";
        case SoundEvent::StarEarned:
            return "StarEarned";
        case SoundEvent::WrongTap:
            return "WrongTap";
    }
    return "Unknown";
}
