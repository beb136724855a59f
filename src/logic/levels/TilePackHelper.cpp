#include "logic/levels/TilePackHelper.h"

#include <array>
#include <string>

#include "platform/services/Log.h"
#include "platform/services/Random.h"

namespace {

// Every pack, in ascending order of value.
constexpr std::array<PackName, 6> Packs = {PackName::Sweets, PackName::Vegetables, PackName::Travel,
                                           PackName::Food,   PackName::Festival,   PackName::Colors};
// The random choice draws from the first five: never Colors.
constexpr int RandomPackCount = 5;

}  // namespace

PackName TilePackHelper::GetPack(std::string_view name) {
    for (PackName pack : Packs) {
        if (name == ToString(pack) || name == std::to_string(static_cast<int>(pack))) {
            return pack;
        }
    }
    Log::Info("Pack name not defined. Choose one randomly...");
    return Packs[static_cast<size_t>(Random::Range(0, RandomPackCount))];
}
