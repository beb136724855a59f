#include "game/rules/TutorialHandler.h"

#include <algorithm>
#include <utility>

#include "game/presentation/BoardTileView.h"
#include "game/presentation/SuperHints.h"
#include "game/presentation/TileTapView.h"
#include "game/rules/TutorialHand.h"
#include "logic/board/GridModel.h"
#include "logic/board/MatchFinder.h"
#include "logic/board/super/SuperElement.h"
#include "logic/board/super/SuperElementsCreator.h"
#include "logic/core/Container.h"
#include "logic/core/GameEvents.h"
#include "logic/core/GameInfo.h"
#include "logic/core/RefereeModel.h"
#include "logic/core/RunContext.h"
#include "logic/core/Settings.h"
#include "logic/core/TutorialGate.h"
#include "logic/persistence/LocalSettings.h"
#include "logic/persistence/Player.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Time.h"
#include "platform/services/Log.h"

namespace {

using SuperElements::SuperElementType;

// The tile ids that objectives still need, in objective order.
std::vector<int> OpenObjectiveIds(const RunContext& run) {
    std::vector<int> ids;
    if (run.Info.Targets && run.Info.Targets->TargetModels) {
        for (const auto& objective : *run.Info.Targets->TargetModels) {
            if (objective && objective->RemainingAmount() > 0) {
                ids.push_back(objective->Id);
            }
        }
    }
    return ids;
}

bool Contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Every tile on the board that carries a super element.
std::vector<MatchCore::TilePtr> SuperTiles(const RunContext& run) {
    std::vector<MatchCore::TilePtr> found;
    const MatchCore::GridModel* model = run.Container.Model;
    if (!model) {
        return found;
    }
    for (int row = 0; row < model->Rows(); ++row) {
        for (int column = 0; column < model->Columns(); ++column) {
            const auto& tile = model->Tiles(row, column);
            if (tile && tile->SuperElement()) {
                found.push_back(tile);
            }
        }
    }
    return found;
}

// The groups a tap on a plain tile would blast (two tiles or more), largest first; groups of one size
// keep the finder's order.
std::vector<MatchCore::Match> BlastGroups(const RunContext& run) {
    std::vector<MatchCore::Match> groups;
    MatchCore::MatchFinder* finder = run.Container.MatchFinder;
    if (!finder) {
        return groups;
    }
    for (MatchCore::Match& group : finder->FindAll(2)) {
        const auto plain = std::find_if(group.Tiles.begin(), group.Tiles.end(),
                                        [](const MatchCore::Tile* tile) { return !tile->SuperElement(); });
        const bool mixed = std::any_of(group.Tiles.begin(), group.Tiles.end(),
                                       [](const MatchCore::Tile* tile) { return tile->SuperElement(); });
        if (!mixed) {
            groups.push_back(std::move(group));
        } else if (plain != group.Tiles.end()) {
            // A super element in the group would fire instead: only its plain part is a group to blast.
            MatchCore::Match part = finder->FindNoSuper((*plain)->Row(), (*plain)->Column());
            if (part.Count() >= 2) {
                groups.push_back(std::move(part));
            }
        }
    }
    std::stable_sort(groups.begin(), groups.end(), [](const MatchCore::Match& a, const MatchCore::Match& b) {
        return a.Count() > b.Count();
    });
    return groups;
}

// Three plain tiles of one id, spread over the board (first, middle and last in reading order): of the
// open objective id with the most tiles on the board, else of any id with the most.
MatchCore::Match ThreeOfOneId(const RunContext& run) {
    const MatchCore::GridModel* model = run.Container.Model;
    if (!model) {
        return {};
    }
    std::vector<std::vector<MatchCore::TilePtr>> byId;
    for (int row = 0; row < model->Rows(); ++row) {
        for (int column = 0; column < model->Columns(); ++column) {
            const auto& tile = model->Tiles(row, column);
            if (!tile || tile->SuperElement() || tile->Id() < 0) {
                continue;
            }
            if (static_cast<size_t>(tile->Id()) >= byId.size()) {
                byId.resize(static_cast<size_t>(tile->Id()) + 1);
            }
            byId[static_cast<size_t>(tile->Id())].push_back(tile);
        }
    }
    const std::vector<int> open = OpenObjectiveIds(run);
    const std::vector<MatchCore::TilePtr>* best = nullptr;
    for (const bool objectivesOnly : {true, false}) {
        for (size_t id = 0; id < byId.size(); ++id) {
            const auto& tiles = byId[id];
            if (tiles.size() >= 3 && (!objectivesOnly || Contains(open, static_cast<int>(id))) &&
                (!best || tiles.size() > best->size())) {
                best = &tiles;
            }
        }
        if (best) {
            break;
        }
    }
    MatchCore::Match three;
    if (best) {
        const size_t last = best->size() - 1;
        for (const size_t at : {size_t{0}, last / 2, last}) {
            three.Tiles.push_back((*best)[at].get());
        }
    }
    return three;
}

std::optional<SuperElementType> SuperKindOf(const MatchCore::TilePtr& tile) {
    if (!tile || !tile->SuperElement()) {
        return std::nullopt;
    }
    return tile->SuperElement()->Type();
}

}  // namespace

void TutorialHandler::Awake() {
    // The gate outlives scenes: a reload in the middle of a step would leave it pointing at a tile of
    // the old board, accepting taps only there. A new tutorial starts from a closed gate.
    run.Gate.Clear();
    if (fader) {
        fader->SetActive(false);
    }
    if (caption) {
        caption->SetActive(false);
    }
    if (hand) {
        hand->Hide();
    }
    run.Gate.Click.Subscribe(this, &TutorialHandler::OnClick);
    run.Gate.Refused.Subscribe(this, &TutorialHandler::OnRefused);
    settle.Start();
}

void TutorialHandler::OnDestroy() {
    run.Gate.Click.Unsubscribe(this, &TutorialHandler::OnClick);
    run.Gate.Refused.Unsubscribe(this, &TutorialHandler::OnRefused);
    settle.Stop();
}

void TutorialHandler::Start() {
    if (Settings::Player().Level() > 0) {
        return;
    }
    // The first plate is there before the level starts, so its picture is prepared with the level's.
    if (spots.empty() && !spotSprite.empty()) {
        AddSpot();
    }
    enum class Stage { WaitForGame, TakeOver, Steps };
    auto stage = std::make_shared<Stage>(Stage::WaitForGame);
    StartRoutine([this, stage]() -> Engine::Wait {
        switch (*stage) {
            case Stage::WaitForGame:
                if (run.Info.GameState->Value() != GameStates::Started) {
                    return Engine::Wait::Seconds(0.1);
                }
                *stage = Stage::TakeOver;
                return Engine::Wait::Seconds(delayBeforeStart);
            case Stage::TakeOver:
                if (run.Info.GameState->Value() != GameStates::Started) {
                    *stage = Stage::WaitForGame;  // paused during the delay: wait for play again
                    return Engine::Wait::Seconds(0.1);
                }
                run.Info.GameState->SetValue(GameStates::Tutorial);
                *stage = Stage::Steps;
                [[fallthrough]];
            case Stage::Steps:
                // A pause dialog holds the tutorial where it is; closing it gives the state back.
                if (run.Info.GameState->Value() != GameStates::Tutorial) {
                    return Engine::Wait::Seconds(delayBetween);
                }
                if (shown != Step::None) {
                    return Engine::Wait::Seconds(delayBetween);
                }
                if (lookForSuper) {
                    // The move of the last group step has been made (its tiles are matched at once).
                    lookForSuper = false;
                    superToShow = MadeSuper();
                }
                if (!superToShow && times >= GroupSteps()) {
                    Finish();
                    return Engine::Wait::Done();
                }
                // The next step is chosen on a board at rest, as soon as it rests: chosen earlier, its
                // tile could still be falling, and the hand would point at a cell the gate does not
                // accept.
                if (!settle.IsSettled(Engine::Time::Now())) {
                    return Engine::Wait::NextFrame();
                }
                if (superToShow) {
                    const MatchCore::TilePtr super = std::exchange(superToShow, nullptr);
                    const MatchCore::GridModel* model = run.Container.Model;
                    if (super->SuperElement() && model &&
                        model->Tiles(super->Row(), super->Column()) == super) {
                        ShowSuperStep(super);
                        return Engine::Wait::Seconds(delayBetween);
                    }
                    if (times >= GroupSteps()) {  // fired already, by a tap between the steps
                        Finish();
                        return Engine::Wait::Done();
                    }
                }
                Activate();
                if (!run.Gate.isActive) {
                    return Engine::Wait::Done();  // nothing to show on the board: finished
                }
                return Engine::Wait::Seconds(delayBetween);
        }
        return Engine::Wait::Done();
    });
}

MatchCore::Match TutorialHandler::GetGroup() const {
    if (tapRule) {
        return ThreeOfOneId(run);
    }
    const std::vector<MatchCore::Match> groups = BlastGroups(run);
    if (groups.empty()) {
        return {};
    }
    // The largest group the objectives need; the largest of all when they need none of them.
    const std::vector<int> open = OpenObjectiveIds(run);
    for (const MatchCore::Match& group : groups) {
        if (Contains(open, group.Tiles.front()->Id())) {
            return group;
        }
    }
    return groups.front();
}

MatchCore::TilePtr TutorialHandler::GetTile() const {
    const MatchCore::Match group = GetGroup();
    return group.Tiles.empty() ? nullptr : GetTileOf(group);
}

void TutorialHandler::Activate() {
    if (tapRule) {
        // A selection begun before the tutorial took over would be collected with the tutorial's
        // tiles: it is dropped, as a tile leaving the board drops out of it.
        for (TileTapView* view : Engine::FindObjectsOfType<TileTapView>()) {
            if (view->IsSelected()) {
                view->Highlight(false);
                run.Events.TileDeselected->Invoke(view);
            }
        }
    }
    const MatchCore::Match group = GetGroup();
    if (group.Tiles.empty()) {
        run.Gate.tile = nullptr;
        Log::Warning("Tutorial error! No tiles to match here");
        Finish();
        return;
    }
    shown = Step::Group;
    // The step keeps the group's tiles past this board state: holds of its own.
    const MatchCore::GridModel& model = *run.Container.Model;
    run.Gate.tile = GetTileOf(group);
    run.Gate.group = model.HoldsOf(group.Tiles);
    run.Gate.isActive = true;
    toTap = tapRule ? run.Gate.group : std::vector<MatchCore::TilePtr>{};
    PointAt(run.Gate.tile);
    if (fader) {
        fader->SetActive(true);
    }
    std::optional<SuperElementType> leaves;
    if (!tapRule) {
        if (const auto* hints = Engine::FindObjectOfType<SuperHints>();
            hints && group.Count() >= hints->smallestGroup) {
            leaves = SuperElements::SuperElementsCreator::KindFor(group, hints->blastRules);
        }
    }
    ShowSpotlight(run.Gate.group, leaves);
    std::string detail;
    if (leaves == SuperElementType::RocketVertical || leaves == SuperElementType::RocketHorizontal) {
        detail = texts.leavesRocket;
    } else if (leaves == SuperElementType::Bomb) {
        detail = texts.leavesBomb;
    } else if (leaves == SuperElementType::ColorKiller) {
        detail = texts.leavesColorKiller;
    }
    Say(tapRule ? texts.tapGroup : texts.blastGroup, detail);
}

MatchCore::TilePtr TutorialHandler::GetTileOf(const MatchCore::Match& group) const {
    const MatchCore::Tile* tile = tapRule ? group.Tiles.front() : group.Center();
    return run.Container.Model ? run.Container.Model->HoldOf(*tile) : nullptr;
}

MatchCore::TilePtr TutorialHandler::MadeSuper() const {
    for (const MatchCore::TilePtr& tile : SuperTiles(run)) {
        if (std::find(supersBefore.begin(), supersBefore.end(), tile) == supersBefore.end()) {
            return tile;
        }
    }
    return nullptr;
}

void TutorialHandler::ShowSuperStep(const MatchCore::TilePtr& super) {
    const auto kind = SuperKindOf(super);
    std::string line;
    std::string detail;
    if (kind == SuperElementType::RocketHorizontal || kind == SuperElementType::RocketVertical) {
        line = texts.tapRocket;
        detail = kind == SuperElementType::RocketHorizontal ? texts.rocketRow : texts.rocketColumn;
    } else if (kind == SuperElementType::Bomb) {
        line = texts.tapBomb;
        detail = texts.bombDoes;
    } else if (kind == SuperElementType::ColorKiller) {
        line = texts.tapColorKiller;
        detail = texts.colorKillerDoes;
    } else {
        return;  // not a kind a group makes: nothing to teach
    }
    shown = Step::Super;
    run.Gate.tile = super;
    run.Gate.group = {super};
    PointAt(super);
    if (fader) {
        fader->SetActive(true);
    }
    ShowSpotlight({super}, std::nullopt);
    Say(line, detail);
}

void TutorialHandler::PointAt(const MatchCore::TilePtr& tile) {
    if (!hand || !tile) {
        return;
    }
    const Platform::Vec3 p = run.Geometry.GetTilePosition(tile->Row(), tile->Column());
    hand->Owner().SetPosition({p.x, p.y, p.z});
    // Shown again, so that its stroke starts over on the new tile.
    hand->Hide();
    hand->Show();
}

void TutorialHandler::ShowSpotlight(const std::vector<MatchCore::TilePtr>& tiles,
                                    std::optional<SuperElementType> badge) {
    HideSpotlight();
    spotlit = tiles;
    // The hint badges of the lit group are the tutorial's own while it shows: the board's hints,
    // which light every big group, stay off.
    auto* hints = Engine::FindObjectOfType<SuperHints>();
    if (hints) {
        hints->Hide();
    }
    const bool withBadge = badge && hints && Settings::LocalSettings().ShowSuperHints();
    for (BoardTileView* view : BoardTileView::FindViews(spotlit)) {
        view->Lift(spotlightSortOffset);
        if (withBadge) {
            view->ShowHint(*badge);
        }
        litViews.emplace_back(view);
    }
    for (size_t i = 0; i < spotlit.size() && !spotSprite.empty(); ++i) {
        if (i == spots.size()) {
            AddSpot();
        }
        const Platform::Vec3 p = run.Geometry.GetTilePosition(spotlit[i]->Row(), spotlit[i]->Column());
        spots[i]->SetPosition(p);
        spots[i]->SetActive(true);
    }
    if (caption) {
        caption->SetActive(true);
    }
}

void TutorialHandler::AddSpot() {
    Engine::GameObject* spot = Engine::GameObject::Create("Spot", &Owner());
    auto* renderer = spot->AddComponent<Engine::SpriteRenderer>();
    renderer->SetSprite(spotSprite);
    renderer->SetSize({spotSize, spotSize});
    renderer->SortOrder = spotSortOrder;
    spot->SetActive(false);
    spots.push_back(spot);
}

void TutorialHandler::HideSpotlight() {
    for (const auto& view : litViews) {
        if (BoardTileView* alive = view.Get()) {
            alive->Lift(0);
            alive->HideHint();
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

void TutorialHandler::Say(const std::string& line, const std::string& detail) {
    if (captionText) {
        captionText->SetText(line);
    }
    if (detailText) {
        detailText->SetText(detail);
        detailText->Owner().SetActive(!detail.empty());
    }
    if (caption) {
        if (auto* plate = caption->GetComponent<Engine::RectTransform>()) {
            plate->SizeDelta.y = detail.empty() ? captionHeight : detailCaptionHeight;
        }
    }
}

void TutorialHandler::OnClick() {
    // The view that passed the gate wrote its tile into it.
    const MatchCore::TilePtr tapped = run.Gate.tile;
    if (shown == Step::Group && tapRule) {
        toTap.erase(std::remove(toTap.begin(), toTap.end(), tapped), toTap.end());
        if (!toTap.empty()) {
            // On to the next tile not selected yet; the lit tiles stay lit.
            run.Gate.tile = toTap.front();
            run.Gate.group = toTap;
            PointAt(toTap.front());
            return;
        }
    }
    if (shown == Step::Group) {
        ++times;
        // What carries a super element before the move is matched: anything new afterwards is the
        // move's own.
        supersBefore = SuperTiles(run);
        lookForSuper = !tapRule;
    }
    shown = Step::None;
    toTap.clear();
    run.Gate.tile = nullptr;
    run.Gate.group.clear();
    if (hand) {
        hand->Hide();
    }
    HideSpotlight();
}

void TutorialHandler::OnRefused() {
    // A tap the step does not take: the hand strokes towards its tile again at once.
    if (hand && shown != Step::None) {
        hand->Nudge();
    }
}

void TutorialHandler::Finish() {
    shown = Step::None;
    HideSpotlight();
    if (fader) {
        fader->SetActive(false);
    }
    run.Gate.group.clear();
    run.Gate.isActive = false;
    run.Info.GameState->SetValue(GameStates::Started);
}
