#include "app/AutoPlayer.h"

#include <algorithm>
#include <map>
#include <optional>

#include "game/core/Starter.h"
#include "game/presentation/BoardTileView.h"
#include "logic/board/GridModel.h"
#include "logic/board/MatchFinder.h"
#include "logic/board/MatchHandler.h"
#include "logic/core/Container.h"
#include "logic/core/GameInfo.h"
#include "logic/presentation/PositionHelper.h"
#include "logic/rules/ObjectiveModel.h"
#include "logic/rules/RefereeModel.h"
#include "logic/rules/TutorialGate.h"
#include "platform/engine/GameObject.h"

std::vector<AutoPlayer::Cell> AutoPlayer::NextMove(bool blastRule) {
    const MatchCore::GridModel* model = Container::Model;
    if (!model || !Container::MatchFinder) {
        return {};
    }
    // While the tutorial runs, only its tile is tapped, and between its steps the player waits for it.
    if (GameInfo::GameState->Value() == GameStates::Tutorial) {
        if (!TutorialGate::tile) {
            return {};
        }
        return {{TutorialGate::tile->Row(), TutorialGate::tile->Column()}};
    }
    if (blastRule) {
        // The largest group a tap would blast: plain tiles of one id (a tile next to a super element
        // of its id does not join it), tapped at its centre.
        std::vector<char> seen(static_cast<size_t>(model->Rows() * model->Columns()), 0);
        std::optional<MatchCore::Match> largest;
        for (int row = 0; row < model->Rows(); ++row) {
            for (int column = 0; column < model->Columns(); ++column) {
                const auto& tile = model->Tiles(row, column);
                if (!tile || tile->SuperElement() ||
                    seen[static_cast<size_t>(row * model->Columns() + column)]) {
                    continue;
                }
                MatchCore::Match group = Container::MatchFinder->FindNoSuper(row, column);
                for (const auto& member : group.Tiles) {
                    seen[static_cast<size_t>(member->Row() * model->Columns() + member->Column())] = 1;
                }
                if (group.Count() >= 2 && (!largest || group.Count() > largest->Count())) {
                    largest = std::move(group);
                }
            }
        }
        if (largest) {
            const auto& center = largest->Center();
            return {{center->Row(), center->Column()}};
        }
        for (int row = 0; row < model->Rows(); ++row) {
            for (int column = 0; column < model->Columns(); ++column) {
                if (const auto& tile = model->Tiles(row, column); tile && tile->SuperElement()) {
                    return {{row, column}};
                }
            }
        }
        return {};
    }

    // Tap rule: where the tiles of each id are.
    std::map<int, std::vector<Cell>> byId;
    for (int row = 0; row < model->Rows(); ++row) {
        for (int column = 0; column < model->Columns(); ++column) {
            if (const auto& tile = model->Tiles(row, column)) {
                byId[tile->Id()].emplace_back(row, column);
            }
        }
    }
    int best = -1;
    int bestScore = -1;
    const auto& targets = GameInfo::Targets;
    if (targets && targets->TargetModels) {
        for (const auto& objective : *targets->TargetModels) {
            const auto it = byId.find(objective->Id);
            if (objective->RemainingAmount() <= 0 || it == byId.end() || it->second.size() < 3) {
                continue;
            }
            const int help = std::min(objective->RemainingAmount(), static_cast<int>(it->second.size()));
            if (help > bestScore) {
                best = objective->Id;
                bestScore = help;
            }
        }
    }
    if (best < 0) {
        for (const auto& [id, cells] : byId) {
            if (cells.size() >= 3 && static_cast<int>(cells.size()) > bestScore) {
                best = id;
                bestScore = static_cast<int>(cells.size());
            }
        }
    }
    if (best < 0) {
        return {};
    }
    const auto& cells = byId[best];
    return {cells[0], cells[1], cells[2]};
}

bool AutoPlayer::BoardIsReady() {
    const GameStates state = GameInfo::GameState->Value();
    if (state != GameStates::Started && state != GameStates::Tutorial) {
        return false;
    }
    // The board logic of the running level: no move may be in the middle of being resolved.
    const Starter* starter = nullptr;
    Engine::ForEachComponentOfType<Starter>([&starter](const Starter* candidate) {
        starter = candidate->IsActiveAndEnabled() ? candidate : nullptr;
        return starter == nullptr;
    });
    if (!starter || !starter->Flow() || starter->Flow()->Handler()->HasPendingStages()) {
        return false;
    }
    // Every view of a board tile stands on its tile's cell: nothing falls, flies or shakes. (A view
    // that stays off its cell, which can happen, keeps the board from being ready.)
    bool atRest = true;
    Engine::ForEachComponentOfType<BoardTileView>([&atRest](const BoardTileView* view) {
        const auto& tile = view->TileData();
        if (!tile || !view->IsActiveAndEnabled()) {
            return true;
        }
        const Platform::Vec3 cell = PositionHelper::GetTilePosition(tile->Row(), tile->Column());
        const Platform::Vec3 at = view->Owner().Position();
        const float dx = at.x - cell.x;
        const float dy = at.y - cell.y;
        atRest = !(dx * dx + dy * dy > 1e-4f);
        return atRest;
    });
    return atRest;
}
