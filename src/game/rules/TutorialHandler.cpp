#include "game/rules/TutorialHandler.h"

#include <algorithm>

#include "game/rules/TutorialHand.h"
#include "logic/board/MatchFinder.h"
#include "logic/core/Container.h"
#include "logic/core/GameInfo.h"
#include "logic/core/Settings.h"
#include "logic/persistence/Player.h"
#include "logic/presentation/PositionHelper.h"
#include "logic/rules/TutorialGate.h"
#include "platform/services/Log.h"

void TutorialHandler::Awake() {
    // The gate outlives scenes: a reload in the middle of a step would leave it pointing at a tile of
    // the old board, accepting taps only there. A new tutorial starts from a closed gate.
    TutorialGate::Clear();
    if (fader) {
        fader->SetActive(false);
    }
    if (hand) {
        hand->Hide();
    }
    TutorialGate::Click.Subscribe(this, &TutorialHandler::OnClick);
}

void TutorialHandler::OnDestroy() {
    TutorialGate::Click.Unsubscribe(this, &TutorialHandler::OnClick);
}

void TutorialHandler::Start() {
    if (Settings::Player().Level() > 0) {
        return;
    }
    enum class Stage { WaitForGame, TakeOver, Steps };
    auto stage = std::make_shared<Stage>(Stage::WaitForGame);
    StartRoutine([this, stage]() -> Engine::Wait {
        switch (*stage) {
            case Stage::WaitForGame:
                if (GameInfo::GameState->Value() != GameStates::Started) {
                    return Engine::Wait::Seconds(0.1);
                }
                *stage = Stage::TakeOver;
                return Engine::Wait::Seconds(delayBeforeStart);
            case Stage::TakeOver:
                GameInfo::GameState->SetValue(GameStates::Tutorial);
                *stage = Stage::Steps;
                [[fallthrough]];
            case Stage::Steps:
                if (times >= StepsShown) {
                    Finish();
                    return Engine::Wait::Done();
                }
                if (!TutorialGate::tile) {
                    Activate();
                    if (!TutorialGate::isActive) {
                        return Engine::Wait::Done();  // no group on the board: finished
                    }
                }
                return Engine::Wait::Seconds(delayBetween);
        }
        return Engine::Wait::Done();
    });
}

MatchCore::TilePtr TutorialHandler::GetTile() const {
    if (!Container::MatchFinder) {
        return nullptr;
    }
    std::vector<MatchCore::Match> groups = Container::MatchFinder->FindAll(2);
    if (groups.empty()) {
        return nullptr;
    }
    std::stable_sort(groups.begin(), groups.end(), [](const MatchCore::Match& a, const MatchCore::Match& b) {
        return a.Count() > b.Count();
    });
    return groups.front().Center();
}

void TutorialHandler::Activate() {
    TutorialGate::tile = GetTile();
    if (TutorialGate::tile) {
        TutorialGate::isActive = true;
        if (hand) {
            const Platform::Vec3 p =
                PositionHelper::GetTilePosition(TutorialGate::tile->Row(), TutorialGate::tile->Column());
            hand->Owner().SetPosition({p.x, p.y, p.z});
            hand->Show();
        }
        if (fader) {
            fader->SetActive(true);
        }
    } else {
        Log::Warning("Tutorial error! No tiles to match here");
        Finish();
    }
}

void TutorialHandler::OnClick() {
    ++times;
    TutorialGate::tile = nullptr;
    if (hand) {
        hand->Hide();
    }
}

void TutorialHandler::Finish() {
    if (fader) {
        fader->SetActive(false);
    }
    TutorialGate::isActive = false;
    GameInfo::GameState->SetValue(GameStates::Started);
}
