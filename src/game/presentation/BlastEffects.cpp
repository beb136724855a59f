/*
 * Turns the board logic's announcements into timed visuals. While a batch resolves, OnSuperFired
 * and OnTileDataMatch keep a stack of open blasts, whose top is the source a taken tile is
 * credited to, and note the delays in records. OnMatches closes the batch: it may shift the delays
 * so that a combo's partners arrive first, then clears the batch's state but leaves records, which
 * OnLeaving still reads. OnLeaving hands a view its delay and, for a source not yet played, starts
 * the tween sequences. So blasts have to be noted before the batch closes, and shifted before the
 * views leave.
 */
#include "game/presentation/BlastEffects.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/presentation/BoardTileView.h"
#include "logic/board/GridModel.h"
#include "logic/board/super/Annihilator.h"
#include "logic/board/super/SuperElement.h"
#include "logic/core/Container.h"
#include "logic/core/GameEvents.h"
#include "logic/core/RunContext.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Tweens.h"

using SuperElements::SuperElementType;

namespace {

bool IsRocketFamily(SuperElementType type) {
    return type == SuperElementType::RocketHorizontal || type == SuperElementType::RocketVertical ||
           type == SuperElementType::CrossRocket || type == SuperElementType::SuperCrossRocket;
}

// Types outside both families fall through to the colour kinds' distance wave in Step.
bool IsBombFamily(SuperElementType type) {
    return type == SuperElementType::Bomb || type == SuperElementType::SuperBomb;
}

// A merge of several super elements (the annihilator reports the colour killer's type).
bool IsCombo(const SuperElements::SuperElement& element) {
    // Compares by position in the enum, so the result depends on the merged types staying in one
    // run from CrossRocket to Annihilator.
    const auto type = static_cast<std::int32_t>(element.Type());
    return (type >= static_cast<std::int32_t>(SuperElementType::CrossRocket) &&
            type <= static_cast<std::int32_t>(SuperElementType::Annihilator)) ||
           dynamic_cast<const SuperElements::Annihilator*>(&element) != nullptr;
}

}  // namespace

void BlastEffects::Awake() {
    superListener =
        BoardTileView::SuperFired.AddListener([this](MatchCore::TilePtr tile) { OnSuperFired(tile); });
    // After the match handler: a tile's announcement reaches this once its own blast, if any, is done.
    dataSubscription = ScopedSubscription(run.Events.TileDataMatch, this, &BlastEffects::OnTileDataMatch);
    matchesSubscription = ScopedSubscription(run.Events.Matches, this, &BlastEffects::OnMatches);
    // Before the referee: the delay is on the view when the referee sends it off.
    leavingListener = BoardTileView::Leaving.AddListener([this](BoardTileView* view) { OnLeaving(view); });
}

// The BoardTileView events are static and outlive this component, while their listeners capture
// this: left registered, they would call into a destroyed object.
void BlastEffects::OnDestroy() {
    BoardTileView::SuperFired.RemoveListener(superListener);
    dataSubscription.Reset();
    matchesSubscription.Reset();
    BoardTileView::Leaving.RemoveListener(leavingListener);
}

// Looks first among the records whose view has yet to leave, then among the delays OnLeaving moved
// to handed, so the answer stays the same across the moment a view goes.
double BlastEffects::DelayOf(const MatchCore::TilePtr& tile) const {
    if (!tile) {
        return 0.0;
    }
    if (const auto found = records.find(tile.get()); found != records.end()) {
        return found->second.delay;
    }
    const auto given = handed.find(tile.get());
    return given == handed.end() ? 0.0 : given->second;
}

void BlastEffects::OnMatches(const std::vector<MatchCore::Match>& matches) {
    // Raised to this after the board logic resolved the batch: every blast of it is noted. A match of
    // super elements only merged into a combo on its first tile (the tapped one): the others meet it.
    if (meetDuration > 0) {
        for (const auto& match : matches) {
            if (match.Tiles.size() < 2 || !match.Tiles.front()) {
                continue;
            }
            const auto found = records.find(match.Tiles.front());
            // A start of 0 picks a combo that no other blast's wave has held back; one with a
            // later start does not wait for its partners.
            if (found != records.end() && found->second.source && found->second.source->combo &&
                found->second.source->start == 0) {
                Meet(match, *found->second.source);
                // One call shifts the whole batch, so a second one would add meetDuration twice.
                break;
            }
        }
    }
    // Records are left alone here: views of this batch may still have to leave, and OnLeaving
    // erases each record as it is used.
    batchSources.clear();
    batchTiles.clear();
    handed.clear();
    // The super elements fired directly by this batch are done.
    stack.clear();
}

// Moves sources, their taken lists and the tile records by the same amount, so the gap between a
// source's start and its tiles' delays is unchanged. With a meetDuration of 0.2, a start of 0
// becomes 0.2 and a delay of 0.1 becomes 0.3; maxDelay was applied earlier and does not limit the
// sum.
void BlastEffects::Meet(const MatchCore::Match& match, const Source& combo) {
    for (const auto& source : batchSources) {
        source->start += meetDuration;
        for (Taken& taken : source->taken) {
            taken.delay += meetDuration;
        }
    }
    for (const MatchCore::Tile* tile : batchTiles) {
        if (const auto found = records.find(tile); found != records.end()) {
            found->second.delay += meetDuration;
        }
    }
    const MatchCore::GridModel* model = run.Container.Model;
    for (size_t i = 1; i < match.Tiles.size(); ++i) {
        MatchCore::Tile* partner = match.Tiles[i];
        if (!partner) {
            continue;
        }
        // A partner that was taken is no longer the tile the model holds at its cell, even if
        // another tile has moved in, so the pointers are compared instead of testing for an empty
        // cell.
        const bool onBoard = model && model->Tiles(partner->Row(), partner->Column()).get() == partner;
        if (onBoard) {
            // Out of the combo's reach: it stays, a plain tile now.
            for (BoardTileView* view : BoardTileView::FindViews({partner})) {
                view->ShowPlain();
            }
            continue;
        }
        // Only noted here; OnLeaving sends the view to this position when it goes.
        meeting[partner] = combo.position;
        if (const auto found = records.find(partner); found != records.end()) {
            found->second.delay = meetDuration;  // it goes as it arrives
        }
    }
}

// Opens a blast. The source goes on the stack, so tiles announced from now on are credited to it
// until its own tile is announced, and a super element fired meanwhile becomes its child.
void BlastEffects::OnSuperFired(const MatchCore::TilePtr& tile) {
    if (!tile || !tile->SuperElement()) {
        return;
    }
    // A super element fired while its tile is still on the board runs its blast twice (the second run
    // from inside the first); both runs are one source.
    for (const auto& open : stack) {
        if (open->tile == tile) {
            // Pushing the same pointer gives the inner run its own stack entry to pop, without a
            // second source, record or effect.
            stack.push_back(open);
            return;
        }
    }
    auto source = std::make_shared<Source>();
    source->tile = tile;
    source->type = tile->SuperElement()->Type();
    source->row = tile->Row();
    source->column = tile->Column();
    source->position = run.Geometry.GetTilePosition(tile->Row(), tile->Column());
    // A chained source starts when its parent's wave arrives: a bomb two cells along a rocket that
    // starts at 0 gets 2 * 0.02 = 0.04 seconds. With an empty stack the start stays 0.
    if (!stack.empty()) {
        const Source& parent = *stack.back();
        source->start = std::min<double>(maxDelay, parent.start + Step(parent, tile->Row(), tile->Column()));
    }
    source->combo = IsCombo(*tile->SuperElement());
    records[tile.get()] = Record{tile, source->start, source};
    batchSources.push_back(source);
    batchTiles.insert(tile.get());
    stack.push_back(std::move(source));
}

// Closes the tile's own blast first, so that what remains on top is the blast that took the tile.
// A chained super element is thus credited to its parent, not to itself.
void BlastEffects::OnTileDataMatch(const MatchCore::TilePtr& tile) {
    if (!tile) {
        return;
    }
    // The blast of this tile's own super element is over.
    if (!stack.empty() && stack.back()->tile == tile) {
        stack.pop_back();
    }
    if (stack.empty()) {
        return;  // taken by a plain match, not by a blast
    }
    Source& source = *stack.back();
    const double delay = std::min<double>(maxDelay, source.start + Step(source, tile->Row(), tile->Column()));
    Record& record = records[tile.get()];
    batchTiles.insert(tile.get());
    record.tile = tile;
    // A tile that fired keeps its source's start, so its view goes just as its own effect begins.
    record.delay = record.source ? record.source->start : delay;
    // When a blast runs twice, the outer entry is still on top after the inner one is popped;
    // without this test the source would list itself among its targets.
    if (tile != source.tile) {
        source.taken.push_back({run.Geometry.GetTilePosition(tile->Row(), tile->Column()), record.delay});
    }
}

// Seconds the wave needs from the source to a cell, measured by the shape of the blast. The
// callers add the source's start and cap the sum at maxDelay.
double BlastEffects::Step(const Source& source, int row, int column) const {
    const int rows = std::abs(row - source.row);
    const int columns = std::abs(column - source.column);
    if (IsRocketFamily(source.type)) {
        // Along the line it flies; the super cross rocket's bands are three cells wide.
        const int band = source.type == SuperElementType::SuperCrossRocket ? 1 : 0;
        const bool inRow = rows <= band;
        const bool inColumn = columns <= band;
        // A super cross rocket's tile one row down and four columns right is in the row band only,
        // so it counts 4 cells, or 0.08 seconds. Where both bands overlap, round the source, the
        // smaller distance is used: one row down in the same column gives 0, a diagonal neighbour
        // 1.
        const int along = inRow && inColumn ? std::min(rows, columns) : (inRow ? columns : rows);
        return static_cast<double>(along) * rocketStep;
    }
    if (IsBombFamily(source.type)) {
        // The larger of the two distances is the number of the square ring: one row and two
        // columns away is ring 2, or 0.1 seconds.
        return static_cast<double>(std::max(rows, columns)) * bombStep;  // ring by ring
    }
    // Three rows and four columns away is a distance of 5, or 0.125 seconds.
    return std::hypot(rows, columns) * beamStep;  // colour kinds: nearest first
}

// The step from notes to visuals: it uses up the tile's record, so a second call for the same tile
// finds nothing and returns.
void BlastEffects::OnLeaving(TileView* view) {
    if (!view || !view->TileData()) {
        return;
    }
    const auto found = records.find(view->TileData().get());
    if (found == records.end()) {
        return;
    }
    // Copied because the erase below destroys the stored record; the copy also keeps the source
    // alive until Play is done with it.
    Record record = found->second;
    records.erase(found);
    handed[view->TileData().get()] = record.delay;
    if (auto* board = dynamic_cast<BoardTileView*>(view)) {
        if (const auto meets = meeting.find(view->TileData().get()); meets != meeting.end()) {
            board->MeetAt(meets->second, meetDuration);
            meeting.erase(meets);
        }
        board->DelayVanish(record.delay);
    }
    // Played only now, when the source's taken list and any shift by Meet are in place.
    if (record.source && !record.source->played) {
        record.source->played = true;
        Play(*record.source);
    }
}

// Picks shapes and sizes by type. Flash sizes are in cells across; a ring's radius is in cells
// from the centre, so 1 covers a 3 by 3 square and 3 covers 7 by 7.
void BlastEffects::Play(Source& source) {
    switch (source.type) {
        case SuperElementType::RocketHorizontal:
            PlayStreaks(source, true, false, 1);
            break;
        case SuperElementType::RocketVertical:
            PlayStreaks(source, false, true, 1);
            break;
        case SuperElementType::CrossRocket:
            PlayStreaks(source, true, true, 1.3f);
            PlayFlash(source, 1.6f);
            break;
        case SuperElementType::SuperCrossRocket:
            PlayStreaks(source, true, true, 3);
            PlayFlash(source, 2.4f);
            break;
        case SuperElementType::Bomb:
            PlayRing(source, 1);
            PlayFlash(source, 1.6f);
            break;
        case SuperElementType::SuperBomb:
            PlayRing(source, 3);
            PlayFlash(source, 3.2f);
            break;
        default:  // the colour kinds and the annihilator
            PlayBeams(source);
            PlayFlash(source, source.type == SuperElementType::ColorKiller ? 1.8f : 2.4f);
            break;
    }
}

// Hands out a sprite that is switched on but fully transparent, so each effect can wait for its
// start and then reveal it. Scale and tint are set anew since a pooled sprite may carry those of
// an earlier effect. Returns null without a pool or an asset, which leaves that part of the effect
// out.
Engine::SpriteRenderer* BlastEffects::Sprite(const std::string& asset, Platform::Vec2 size,
                                             Platform::Vec3 position, float rotation) {
    if (!pool || asset.empty()) {
        return nullptr;
    }
    Engine::SpriteRenderer* sprite = pool->Spawn(position, rotation);
    if (!sprite) {
        return nullptr;
    }
    sprite->SetSprite(asset);
    sprite->SetSize(size);
    sprite->SortOrder = sortOrder;
    sprite->SetTint(Platform::Color::White());
    sprite->SetAlpha(0);
    sprite->Owner().SetLocalScale(Platform::Vec3::One());
    sprite->Owner().SetActive(true);
    return sprite;
}

// Uses a temporary source with a start of 0, so the streak sets off at once and neither the stack
// nor the records are touched.
void BlastEffects::PlayLineStreak(int row, int column, bool vertical) {
    Source source;
    source.type = vertical ? SuperElements::SuperElementType::RocketVertical
                           : SuperElements::SuperElementType::RocketHorizontal;
    source.row = row;
    source.column = column;
    source.position = run.Geometry.GetTilePosition(row, column);
    PlayStreaks(source, !vertical, vertical, 1);
}

// Draws one streak per direction, each with its own length and sequence, so the two arms of a line
// can end at different times. The source is read only during this call; the callbacks keep copies
// of what they need.
void BlastEffects::PlayStreaks(const Source& source, bool horizontal, bool vertical, float width) {
    const float cell = run.Geometry.TileSize();
    struct Direction {
        int dRow, dColumn;
    };
    std::vector<Direction> directions;
    if (horizontal) {
        directions.insert(directions.end(), {{0, -1}, {0, 1}});
    }
    if (vertical) {
        directions.insert(directions.end(), {{-1, 0}, {1, 0}});
    }
    for (const Direction& d : directions) {
        // From the source to the board's edge, reaching each cell as its tile goes.
        const int cells = d.dColumn < 0   ? source.column
                          : d.dColumn > 0 ? run.Geometry.Columns() - 1 - source.column
                          : d.dRow < 0    ? source.row
                                          : run.Geometry.Rows() - 1 - source.row;
        // The extra half cell goes from the last cell's centre to the board's edge. On 8 columns a
        // rocket in column 2 has 5 cells to its right: 5.5 cells of streak in 5 * 0.02 = 0.1
        // seconds.
        const float length = (static_cast<float>(cells) + 0.5f) * cell;
        // The minimum keeps the streak visible for a rocket at the edge, where the cell count is
        // 0.
        const double travel = std::max(0.06, static_cast<double>(cells) * rocketStep);
        // Rows count downwards while y grows upwards, hence the minus.
        const Platform::Vec3 dir{static_cast<float>(d.dColumn), static_cast<float>(-d.dRow), 0};
        const float angle = d.dRow != 0 ? 90.0f : 0.0f;
        Engine::SpriteRenderer* streak =
            Sprite(streakSprite, {1, cell * 0.7f * width}, source.position, angle);
        Engine::SpriteRenderer* head =
            Sprite(headSprite, {cell * 0.9f * width, cell * 0.9f * width}, source.position, 0);
        if (!streak) {
            continue;
        }
        const Platform::Vec3 from = source.position;
        Engine::GameObject* streakObject = &streak->Owner();
        Engine::GameObject* headObject = head ? &head->Owner() : nullptr;
        // The sprite is one unit long, so its x scale is its length. It grows about its centre,
        // which is therefore moved to half the reach to keep the tail on the source; the head sits
        // at the full reach.
        auto grow = [streakObject, headObject, from, dir, length](float t) {
            const float reach = std::max(0.001f, length * t);
            streakObject->SetPosition({from.x + dir.x * reach * 0.5f, from.y + dir.y * reach * 0.5f, 0});
            streakObject->SetLocalScale({reach, 1, 1});
            if (headObject) {
                headObject->SetPosition({from.x + dir.x * reach, from.y + dir.y * reach, 0});
            }
        };
        // Sets the starting pose now, since the tween takes over only after the opening interval.
        grow(0);
        Engine::Sequence sequence = Engine::Tweens::NewSequence();
        sequence.AppendInterval(source.start).AppendCallback([streak, head] {
            streak->SetAlpha(1);
            if (head) {
                head->SetAlpha(1);
            }
        });
        // Linear, because the tiles' delays also grow evenly with distance; another ease would
        // bring the streak out of step with them.
        sequence.Append(Engine::Tweens::Float(0, 1, travel, grow, &Owner()).SetEase(Engine::Ease::Linear));
        sequence.AppendInterval(streakHold);
        sequence.Append(Engine::Tweens::Fade(*streak, 0, fadeDuration).SetEase(Engine::Ease::InQuad));
        if (head) {
            // Joined, not appended, so that head and streak fade together.
            sequence.Join(Engine::Tweens::Fade(*head, 0, fadeDuration));
        }
        sequence.AppendCallback([streakObject, headObject] {
            streakObject->SetActive(false);
            if (headObject) {
                headObject->SetActive(false);
            }
        });
        sequence.SetLink(Owner());
        ++streaks;
    }
}

// The sprite is one cell wide, so its scale is the width in cells: it opens from 0.4 to 3 for
// radius 1, in 0.05 + 0.06 = 0.11 seconds.
void BlastEffects::PlayRing(const Source& source, int radius) {
    const float cell = run.Geometry.TileSize();
    Engine::SpriteRenderer* ring = Sprite(ringSprite, {cell, cell}, source.position, 0);
    if (!ring) {
        return;
    }
    // Spreads from the bomb to the edge of its square, in step with the tiles it takes.
    const float full = static_cast<float>(2 * radius + 1);
    Engine::GameObject* object = &ring->Owner();
    object->SetLocalScale({0.4f, 0.4f, 1});
    Engine::Tweens::NewSequence()
        .AppendInterval(source.start)
        .AppendCallback([ring] { ring->SetAlpha(1); })
        .Append(Engine::Tweens::Scale(*object, Platform::Vec3{full, full, 1},
                                      static_cast<double>(radius) * bombStep + 0.06)
                    .SetEase(Engine::Ease::OutQuad))
        .Append(Engine::Tweens::Fade(*ring, 0, fadeDuration).SetEase(Engine::Ease::InQuad))
        .AppendCallback([object] { object->SetActive(false); })
        .SetLink(Owner());
    ++rings;
}

// Draws one beam for each tile credited to the source, so a source that took nothing shows none.
void BlastEffects::PlayBeams(const Source& source) {
    const float cell = run.Geometry.TileSize();
    for (const Taken& target : source.taken) {
        const float dx = target.position.x - source.position.x;
        const float dy = target.position.y - source.position.y;
        const float length = std::hypot(dx, dy);
        // A target on the source itself has no direction to draw along.
        if (length < 0.001f) {
            continue;
        }
        // Converts radians to degrees for the sprite's rotation.
        const float angle = std::atan2(dy, dx) * 57.2957795f;
        Engine::SpriteRenderer* beam = Sprite(beamSprite, {1, cell * 0.3f}, source.position, angle);
        if (!beam) {
            return;
        }
        // The beam reaches its tile as the tile goes.
        Engine::GameObject* object = &beam->Owner();
        const Platform::Vec3 from = source.position;
        // Here dx and dy hold the full offset, so t is a fraction of the way and not a distance as
        // in PlayStreaks. The centre again stays at half the reach, which fixes the near end to
        // the source.
        auto grow = [object, from, dx, dy, length](float t) {
            const float reach = std::max(0.001f, t);
            object->SetPosition({from.x + dx * reach * 0.5f, from.y + dy * reach * 0.5f, 0});
            object->SetLocalScale({length * reach, 1, 1});
        };
        grow(0);
        // Both values are on the batch's clock, so the difference is the travel time: a tile at
        // 0.225 from a source starting at 0.1 is reached in 0.125 seconds. Close tiles get at
        // least 0.05.
        const double reachAt = std::max(0.05, target.delay - source.start);
        Engine::Tweens::NewSequence()
            .AppendInterval(source.start)
            .AppendCallback([beam] { beam->SetAlpha(1); })
            .Append(Engine::Tweens::Float(0, 1, reachAt, grow, &Owner()).SetEase(Engine::Ease::OutQuad))
            .Append(Engine::Tweens::Fade(*beam, 0, fadeDuration).SetEase(Engine::Ease::InQuad))
            .AppendCallback([object] { object->SetActive(false); })
            .SetLink(Owner());
        ++beams;
    }
}

// A burst at the source that opens from half to full size in 0.12 seconds and then fades a little
// longer than the other effects. It has no counter.
void BlastEffects::PlayFlash(const Source& source, float size) {
    const float cell = run.Geometry.TileSize();
    Engine::SpriteRenderer* flash = Sprite(flashSprite, {cell * size, cell * size}, source.position, 0);
    if (!flash) {
        return;
    }
    Engine::GameObject* object = &flash->Owner();
    object->SetLocalScale({0.5f, 0.5f, 1});
    Engine::Tweens::NewSequence()
        .AppendInterval(source.start)
        .AppendCallback([flash] { flash->SetAlpha(1); })
        .Append(Engine::Tweens::Scale(*object, 1.0f, 0.12).SetEase(Engine::Ease::OutQuad))
        .Append(Engine::Tweens::Fade(*flash, 0, fadeDuration + 0.05).SetEase(Engine::Ease::InQuad))
        .AppendCallback([object] { object->SetActive(false); })
        .SetLink(Owner());
}
