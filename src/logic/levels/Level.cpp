/*
 * Turns one configuration row into a level that can be played. The constructor looks up the pack,
 * the objective and spawn rows and the shape once and stores the results. The size, tile count and
 * move getters go back to the shared row and clamp it on each call, so they follow the
 * GeneralConfig in force while the stored rows and shape do not.
 */
#include "logic/levels/Level.h"

#include "logic/levels/BoardShapes.h"
#include "logic/levels/ConfigAssets.h"
#include "logic/levels/DistributionHelper.h"
#include "logic/levels/GeneralConfig.h"
#include "logic/levels/LevelConfig.h"
#include "logic/levels/TargetHelper.h"
#include "logic/levels/TilePackHelper.h"
#include "logic/util/ArgumentNullError.h"

namespace {

// Runs in the initializer list, so an empty row throws before the pack initializer dereferences
// it.
const std::shared_ptr<const LevelConfigEntity>& Checked(
    const std::shared_ptr<const LevelConfigEntity>& data) {
    ArgumentNullError::ThrowIfNull(data, "data");
    return data;
}

}  // namespace

Level::Level(std::shared_ptr<const LevelConfigEntity> data, const LevelConfig* config)
    : Level(std::move(data), config, ConfigAssets::BoardShapes()) {}

Level::Level(std::shared_ptr<const LevelConfigEntity> data, const LevelConfig* config,
             const BoardShapes& shapes)
    : data(Checked(data)), pack(TilePackHelper::GetPack(this->data->Pack)) {
    // Gives a null `config` an empty table to search, and lets both branches be references so no
    // table is copied.
    static const std::vector<AllTilesData> noRows;
    targetRow =
        DistributionHelper::GetDistribution(config ? config->Targets : noRows, this->data->TargetType);
    spawnRow = DistributionHelper::GetDistribution(config ? config->TileDistribution : noRows,
                                                   this->data->SpawnDistribution);
    shapeCodes = shapes.GetShape(Rows(), Columns(), GridShape()).LevelGenerationShape;
}

std::int32_t Level::Rows() const {
    return ConfigAssets::GeneralConfig().Rows.GetClamped(data->Rows);
}

std::int32_t Level::Columns() const {
    return ConfigAssets::GeneralConfig().Columns.GetClamped(data->Columns);
}

std::int32_t Level::UniqueTilesAmount() const {
    return ConfigAssets::GeneralConfig().UniqueTilesAmount.GetClamped(data->TilesAmount);
}

std::int32_t Level::Moves() const {
    return ConfigAssets::GeneralConfig().Moves.GetClamped(data->Moves);
}

// Worked out anew at each call from the stored row and the current clamped tile count.
std::vector<std::int32_t> Level::TargetDistribution() const {
    return TargetHelper::LevelTargets(targetRow, data->TargetType, UniqueTilesAmount(), Id());
}
