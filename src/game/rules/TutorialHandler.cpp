#include "game/rules/TutorialHandler.h"

#include <algorithm>

#include "game/presentation/BoardTileView.h"
#include "game/rules/TutorialHand.h"
#include "logic/board/MatchFinder.h"
#include "logic/core/GameInfo.h"
#include "logic/core/RunContext.h"
#include "logic/core/Settings.h"
#include "logic/persistence/Player.h"
#include "logic/presentation/PositionHelper.h"
#include "logic/rules/TutorialGate.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Time.h"
#include "platform/services/Log.h"

void TutorialHandler::Awake() {
    // The gate outlives scenes: a reload in the middle of a step would leave it pointing at a tile of
    // the old board, accepting taps only there. A new tutorial starts from a closed gate.
    RunContext::Current().Gate.Clear();
    if (fader) {
        fader->SetActive(false);
    }
    if (caption) {
        caption->SetActive(false);
    }
    if (hand) {
        hand->Hide();
    }
    RunContext::Current().Gate.Click.Subscribe(this, &TutorialHandler::OnClick);
    settle.Start();
}

void TutorialHandler::OnDestroy() {
    RunContext::Current().Gate.Click.Unsubscribe(this, &TutorialHandler::OnClick);
    settle.Stop();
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
                if (RunContext::Current().Info.GameState->Value() != GameStates::Started) {
                    return Engine::Wait::Seconds(0.1);
                }
                *stage = Stage::TakeOver;
                return Engine::Wait::Seconds(delayBeforeStart);
            case Stage::TakeOver:
                if (RunContext::Current().Info.GameState->Value() != GameStates::Started) {
                    *stage = Stage::WaitForGame;  // paused during the delay: wait for play again
                    return Engine::Wait::Seconds(0.1);
                }
                RunContext::Current().Info.GameState->SetValue(GameStates::Tutorial);
                *stage = Stage::Steps;
                [[fallthrough]];
            case Stage::Steps:
                // A pause dialog holds the tutorial where it is; closing it gives the state back.
                if (RunContext::Current().Info.GameState->Value() != GameStates::Tutorial) {
                    return Engine::Wait::Seconds(delayBetween);
                }
                if (times >= StepsShown) {
                    Finish();
                    return Engine::Wait::Done();
                }
                if (!RunContext::Current().Gate.tile) {
                    // The next step is chosen on a board at rest, as soon as it rests: chosen earlier,
                    // its tile could still be falling, and the hand would point at a cell the gate
                    // does not accept.
                    if (!settle.IsSettled(Engine::Time::Now())) {
                        return Engine::Wait::NextFrame();
                    }
                    Activate();
                    if (!RunContext::Current().Gate.isActive) {
                        return Engine::Wait::Done();  // no group on the board: finished
                    }
                }
                return Engine::Wait::Seconds(delayBetween);
        }
        return Engine::Wait::Done();
    });
}

MatchCore::Match TutorialHandler::GetGroup() const {
    if (!RunContext::Current().Container.MatchFinder) {
        return {};
    }
    std::vector<MatchCore::Match> groups = RunContext::Current().Container.MatchFinder->FindAll(2);
    if (groups.empty()) {
        return {};
    }
    std::stable_sort(groups.begin(), groups.end(), [](const MatchCore::Match& a, const MatchCore::Match& b) {
        return a.Count() > b.Count();
    });
    return groups.front();
}

MatchCore::TilePtr TutorialHandler::GetTile() const {
    const MatchCore::Match group = GetGroup();
    return group.Tiles.empty() ? nullptr : group.Center();
}

void TutorialHandler::Activate() {
    const MatchCore::Match group = GetGroup();
    RunContext::Current().Gate.tile = group.Tiles.empty() ? nullptr : group.Center();
    if (RunContext::Current().Gate.tile) {
        RunContext::Current().Gate.isActive = true;
        if (hand) {
            const Platform::Vec3 p = PositionHelper::GetTilePosition(
                RunContext::Current().Gate.tile->Row(), RunContext::Current().Gate.tile->Column());
            hand->Owner().SetPosition({p.x, p.y, p.z});
            hand->Show();
        }
        if (fader) {
            fader->SetActive(true);
        }
        ShowSpotlight(group);
    } else {
        Log::Warning("Tutorial error! No tiles to match here");
        Finish();
    }
}

void TutorialHandler::ShowSpotlight(const MatchCore::Match& group) {
    HideSpotlight();
    spotlit = group.Tiles;
    for (BoardTileView* view : BoardTileView::FindViews(spotlit)) {
        view->Lift(spotlightSortOffset);
        litViews.emplace_back(view);
    }
    for (size_t i = 0; i < spotlit.size() && !spotSprite.empty(); ++i) {
        if (i == spots.size()) {
            Engine::GameObject* spot = Engine::GameObject::Create("Spot", &Owner());
            auto* renderer = spot->AddComponent<Engine::SpriteRenderer>();
            renderer->SetSprite(spotSprite);
            renderer->SetSize({spotSize, spotSize});
            renderer->SortOrder = spotSortOrder;
            spots.push_back(spot);
        }
        const Platform::Vec3 p = PositionHelper::GetTilePosition(spotlit[i]->Row(), spotlit[i]->Column());
        spots[i]->SetPosition(p);
        spots[i]->SetActive(true);
    }
    if (caption) {
        caption->SetActive(true);
    }
}

void TutorialHandler::HideSpotlight() {
    for (const auto& view : litViews) {
        if (BoardTileView* alive = view.Get()) {
            alive->Lift(0);
        }
    }
    litViews.clear();
    spotlit.clear();
    for (Engine::GameObject* spot : spots) {
        spot->SetActive(false);
    }
    if (caption) {
        caption->SetActive(false);
    }
}

void TutorialHandler::OnClick() {
    ++times;
    RunContext::Current().Gate.tile = nullptr;
    if (hand) {
        hand->Hide();
    }
    HideSpotlight();
}

void TutorialHandler::Finish() {
    HideSpotlight();
    if (fader) {
        fader->SetActive(false);
    }
    RunContext::Current().Gate.isActive = false;
    RunContext::Current().Info.GameState->SetValue(GameStates::Started);
}
