#pragma once

#include <optional>
#include <string>
#include <vector>

#include "logic/audio/SoundEvent.h"
#include "platform/services/Json.h"

// Which clip each sound event plays, and how loud.
struct SoundData {
    SoundEvent soundEvent = SoundEvent::TileTap;
    std::string audioClip;  // asset path below the assets folder
    float volume = 1;
};

class SoundDatabase {
public:
    std::vector<SoundData> soundData;
    // The rising match sound's clips, in order, and the music loop.
    std::vector<std::string> risingClips;
    std::string music;

    // The first entry for the event, or nothing.
    const SoundData* GetSound(SoundEvent audioEvent) const;

    // Reads the "Entities/SoundDatabase" asset; bad entries are left out with a warning.
    static SoundDatabase FromJson(const Platform::Json::Value& json);
    // The asset as shipped, or an empty database with an error line.
    static SoundDatabase Load();
};
