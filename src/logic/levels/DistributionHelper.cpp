/*
 * Finds a row by name in a table and returns its six values as a list indexed by tile id.
 */
#include "logic/levels/DistributionHelper.h"

namespace {

// The same for each tile, so as spawn weights an unknown name favours none.
constexpr std::int32_t MissingRowValue = 10;

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool DistributionHelper::NamesEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

std::vector<std::int32_t> DistributionHelper::GetDistribution(
    const std::vector<AllTilesData>& distributionData, std::string_view name) {
    const AllTilesData fallback(MissingRowValue);
    // Starts at the fallback, so a search without a match needs no case of its own; among
    // duplicate names the first wins.
    const AllTilesData* row = &fallback;
    for (const auto& candidate : distributionData) {
        if (NamesEqual(candidate.Name, name)) {
            row = &candidate;
            break;
        }
    }
    return {row->Tile01, row->Tile02, row->Tile03, row->Tile04, row->Tile05, row->Tile06};
}
