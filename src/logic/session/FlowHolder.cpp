/*
 * Builds the board logic of one run and publishes the model, the match finder and the match
 * handler through the run's container. Init makes the objects, then the selector, then the first
 * board, either placed from a preset or generated, and only then sets the grid state to Game. Both
 * ways of making a board lay the cells first, because tiles depend on them.
 */
#include "logic/session/FlowHolder.h"

#include "logic/board/FirstBoardGenerator.h"
#include "logic/board/TileFactory.h"
#include "logic/board/super/SuperElementFactory.h"
#include "logic/core/RunContext.h"
#include "logic/core/Settings.h"
#include "logic/levels/GameRules.h"
#include "logic/levels/Level.h"
#include "logic/selection/TapBlastSelector.h"
#include "logic/selection/TapTapSelector.h"

namespace MatchCore {

// Each pointer is cleared only while it is still this holder's own, so a container that another
// holder has filled since keeps its values.
FlowHolder::~FlowHolder() {
    // Leave no dangling pointers in the hub once the run is over.
    if (run.Container.Model == model.get()) {
        run.Container.Model = nullptr;
    }
    if (run.Container.MatchFinder == matchFinder.get()) {
        run.Container.MatchFinder = nullptr;
    }
    if (run.Container.Handler == matchHandler.get()) {
        run.Container.Handler = nullptr;
    }
}

void FlowHolder::Init(const PresetBoard* preset) {
    const auto& level = run.PlayedLevel();
    if (preset) {
        model = std::make_unique<GridModel>(preset->Rows(), preset->Columns());
    } else {
        model = std::make_unique<GridModel>(level ? level->Rows() : 0, level ? level->Columns() : 0);
    }
    run.Container.Model = model.get();
    if (preset) {
        // Only the cell codes are needed here; PlacePreset reads the tiles and super elements
        // later.
        std::vector<std::vector<int>> codes;
        for (const auto& row : preset->Cells) {
            auto& line = codes.emplace_back();
            for (const auto& cell : row) {
                line.push_back(cell.Code);
            }
        }
        environmentGenerator = std::make_unique<EnvironmentGenerator>(model.get(), std::move(codes));
    } else {
        environmentGenerator = std::make_unique<EnvironmentGenerator>(model.get(), level.get());
    }
    // Each object below takes raw pointers to ones made above it, so a line must not move ahead of
    // what it is given.
    tileGenerator = std::make_unique<TileGenerator>(run, model.get());
    matchFinder = std::make_unique<MatchFinder>(model.get());
    run.Container.MatchFinder = matchFinder.get();
    superComboRules = std::make_unique<SuperElements::SuperComboRules>(model.get());
    superElementsHandler = std::make_unique<SuperElements::SuperElementsHandler>(superComboRules.get());
    superElementsCreator = std::make_unique<SuperElements::SuperElementsCreator>(model.get());
    matchLogic = std::make_unique<MatchLogic>(run, superElementsHandler.get(), superElementsCreator.get());
    matchChecker = std::make_unique<MatchChecker>(run, matchFinder.get());
    shuffler = std::make_unique<Shuffler>(model.get(), matchFinder.get(), run.GameRandom());
    matchHandler =
        std::make_unique<MatchHandler>(run, model.get(), tileGenerator.get(), matchLogic.get(),
                                       matchFinder.get(), shuffler.get(), superElementsHandler.get());
    run.Container.Handler = matchHandler.get();
    CreateSelector();
    if (preset) {
        PlacePreset(*preset);
    } else {
        GenerateWithoutMatches();
    }
    // Set last, so the first board is complete before the grid counts as in play.
    run.Info.GridState->SetValue(GridStates::Game);
}

void FlowHolder::CreateSelector() {
    switch (run.PlayedRules().Selection) {
        case SelectionType::BlastTap:
            tileSelector = std::make_unique<TapBlastSelector>(run, matchFinder.get());
            break;
        case SelectionType::TapOnTiles:
            tileSelector = std::make_unique<TapTapSelector>(run);
            break;
        // Any other selection rule leaves no selector, and Selector() then returns null.
        default:
            tileSelector.reset();
            break;
    }
}

void FlowHolder::PlacePreset(const PresetBoard& preset) {
    environmentGenerator->Generate();
    for (int row = 0; row < preset.Rows(); ++row) {
        const auto& line = preset.Cells[static_cast<size_t>(row)];
        // The first preset row sets the board's width: a shorter row leaves its last cells without
        // tiles, and a longer one has its surplus tiles ignored.
        for (int column = 0; column < static_cast<int>(line.size()) && column < model->Columns(); ++column) {
            const auto& cell = line[static_cast<size_t>(column)];
            // The holder test relies on the cells that Generate has just made; a tile given for a
            // cell that cannot hold one is skipped.
            if (cell.TileId < 0 || !model->IsTileHolder(row, column)) {
                continue;
            }
            auto tile = NewTile(cell.TileId, row, column);
            if (cell.SuperType != 0) {
                tile->SetSuperElement(SuperElements::MakeSuperElement(
                    static_cast<SuperElements::SuperElementType>(cell.SuperType), model.get()));
            }
            model->SetTile(row, column, std::move(tile));
        }
    }
}

void FlowHolder::GenerateWithoutMatches() {
    environmentGenerator->Generate();
    generationPasses = FirstBoardGenerator(model.get(), &tileGenerator->Numbers(), run.GameRandom())
                           .Generate(MaxGenerationPasses);
}

// Stops at the first pass whose check finds nothing, or after the limit. If passes 1 and 2 find
// groups and pass 3 does not, generationPasses is 3 and Fill has run four times, counting the last
// one after the loop.
void FlowHolder::GenerateWithoutMatchesByPasses() {
    environmentGenerator->Generate();
    generationPasses = 0;
    for (int pass = 1; pass <= MaxGenerationPasses; ++pass) {
        generationPasses = pass;
        tileGenerator->Fill();
        if (!matchChecker->Check()) {
            break;
        }
    }
    tileGenerator->Fill();
}

}  // namespace MatchCore
