/*
 * Builds the sound table from a JSON asset and looks up entries by event. Load fetches the asset
 * and FromJson reads its three parts, the event entries, the rising clips and the music,
 * independently, so a fault in one leaves the others usable. Rejected entries are counted across
 * the lists and reported in a single warning.
 */
#include "game/audio/SoundDatabase.h"

#include "platform/services/Log.h"
#include "platform/services/Resources.h"

// Searches from the front, so a later duplicate for the same event is never returned. The pointer
// leads into soundData and is valid only while that vector is unchanged.
const SoundData* SoundDatabase::GetSound(SoundEvent audioEvent) const {
    for (const auto& entry : soundData) {
        if (entry.soundEvent == audioEvent) {
            return &entry;
        }
    }
    return nullptr;
}

namespace {

// Clip paths in the asset are relative to the sounds folder.
std::string SoundPath(const std::string& file) {
    return "sounds/" + file;
}

// Compares the name with ToString of each value from 0 up to SoundEventCount - 1, so it relies on
// the events being numbered without gaps. The match is exact.
std::optional<SoundEvent> EventByName(const std::string& name) {
    for (std::int32_t value = 0; value < SoundEventCount; ++value) {
        const auto event = static_cast<SoundEvent>(value);
        if (name == ToString(event)) {
            return event;
        }
    }
    return std::nullopt;
}

}  // namespace

SoundDatabase SoundDatabase::FromJson(const Platform::Json::Value& json) {
    SoundDatabase database;
    int skipped = 0;
    // A missing list, or one that is not an array, is passed over without counting as skipped.
    if (const auto* entries = Platform::Json::Find(json, "soundData"); entries && entries->is_array()) {
        for (const auto& entry : *entries) {
            SoundData data;
            std::string eventName;
            std::int32_t eventValue = 0;
            std::optional<SoundEvent> event;
            // The event may be given by name or by number. A number is checked before the cast, so
            // -1 or SoundEventCount leaves `event` empty and the entry is rejected below.
            if (Platform::Json::ReadString(entry, "soundEvent", eventName)) {
                event = EventByName(eventName);
            } else if (Platform::Json::ReadInt(entry, "soundEvent", eventValue) && eventValue >= 0 &&
                       eventValue < SoundEventCount) {
                event = static_cast<SoundEvent>(eventValue);
            }
            std::string clip;
            // The clip is only read once the event is known, and an empty clip is refused here
            // because SoundPath would turn it into the bare folder.
            if (!event || !Platform::Json::ReadString(entry, "audioClip", clip) || clip.empty()) {
                ++skipped;
                continue;
            }
            data.soundEvent = *event;
            data.audioClip = SoundPath(clip);
            // The result is ignored on purpose: an entry without a volume is still kept, and the
            // field starts at 1.
            Platform::Json::ReadFloat(entry, "volume", data.volume);
            database.soundData.push_back(std::move(data));
        }
    }
    if (const auto* clips = Platform::Json::Find(json, "risingClips"); clips && clips->is_array()) {
        for (const auto& clip : *clips) {
            if (clip.is_string() && !clip.get<std::string>().empty()) {
                database.risingClips.push_back(SoundPath(clip.get<std::string>()));
            } else {
                ++skipped;
            }
        }
    }
    std::string music;
    // Music is optional: without it the field stays empty and nothing is added to the skipped
    // count.
    if (Platform::Json::ReadString(json, "music", music) && !music.empty()) {
        database.music = SoundPath(music);
    }
    if (skipped > 0) {
        Log::Warning("Sound database: " + std::to_string(skipped) +
                     " entries without a known event or clip were left out");
    }
    return database;
}

SoundDatabase SoundDatabase::Load() {
    auto json = Platform::Resources::LoadJson("Entities/SoundDatabase");
    // The caller always gets a usable object; with the empty one every GetSound returns null.
    if (!json) {
        Log::Error("Entities/SoundDatabase is not available; the game is silent");
        return {};
    }
    return FromJson(*json);
}
