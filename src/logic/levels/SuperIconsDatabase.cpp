/*
 * Reads super element icons from a parsed JSON value into packs, one per readable entry of the
 * "superIcons" list and in the same order. Bad entries are dropped one by one rather than failing
 * the load, and a single warning at the end gives their number.
 */
#include "logic/levels/SuperIconsDatabase.h"

#include "platform/services/Log.h"
#include "platform/services/TextFormat.h"

std::vector<SuperIconsPack> SuperIconsDatabase::FromJson(const Platform::Json::Value& json) {
    std::vector<SuperIconsPack> packs;
    const auto* list = Platform::Json::Find(json, "superIcons");
    if (!list || !list->is_array()) {
        Log::Warning("Super icons: no superIcons list");
        return packs;
    }
    // Counts packs and icons together; a dropped pack adds 1 however many icons it lists.
    int skipped = 0;
    for (const auto& packJson : *list) {
        SuperIconsPack pack;
        const auto* icons = Platform::Json::Find(packJson, "Icons");
        if (!Platform::Json::ReadInt(packJson, "Type", pack.Type) || !icons || !icons->is_array()) {
            ++skipped;
            continue;
        }
        for (const auto& iconJson : *icons) {
            SuperIcons icon;
            if (!Platform::Json::ReadInt(iconJson, "Id", icon.Id) ||
                !Platform::Json::ReadString(iconJson, "Icon", icon.Icon)) {
                ++skipped;
                continue;
            }
            pack.Icons.push_back(std::move(icon));
        }
        // A pack is kept even when each of its icons was dropped, so Icons may be empty.
        packs.push_back(std::move(pack));
    }
    if (skipped > 0) {
        Log::Warning(
            Platform::Format("Super icons: {0} entries could not be read and were left out", skipped));
    }
    return packs;
}
