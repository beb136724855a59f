/*
 * Plays a tile's life on one scene object that can be switched off and used again. Enabling resets
 * scale, sort orders, hint, collider and flags; moves then head for the cell read from the tile's
 * data. A crush, a fly or a meeting sets the leaving flag, and from then until the next enable
 * move requests are ignored. Crush and fly finish by switching the object off, and disabling kills
 * its tweens and clears its local transform. A vanish delay must be set before the crush or fly
 * begins, because both read it at their start and zero it.
 */
#include "game/presentation/BoardTileView.h"
#include "logic/core/RunContext.h"

#include <cmath>
#include <unordered_map>

#include "game/presentation/BoardBackdrop.h"
#include "game/presentation/VFXEvents.h"
#include "logic/audio/AudioPlayer.h"
#include "logic/board/super/SuperElement.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Tweens.h"

namespace {

// The shortest fly still reads as a fly, even to an entry below the tile.
constexpr double MinimumFlySeconds = 0.15;

}  // namespace

void BoardTileView::Init(const TileSharedData* newSharedData, MatchCore::TilePtr newData) {
    TileView::Init(newSharedData, std::move(newData));
    if (sharedData && colorRenderer) {
        // With no icon named, the renderer keeps the sprite it already has; the tint is applied in
        // both cases.
        if (!sharedData->Icon.empty()) {
            colorRenderer->SetSprite(sharedData->Icon);
        }
        colorRenderer->SetTint(sharedData->Color);
    }
}

void BoardTileView::Awake() {
    // Every picture of the view (tile, icon, highlight, hint badge) keeps its place in the stack.
    sortOrders.clear();
    for (Engine::SpriteRenderer* renderer : Owner().GetComponentsInChildren<Engine::SpriteRenderer>(true)) {
        sortOrders.emplace_back(renderer, renderer->SortOrder);
    }
}

void BoardTileView::OnEnable() {
    UseRun(run);
    TileView::OnEnabled();
    Owner().SetLocalScale(Platform::Vec3::One());
    // A fly or a meeting leaves the pictures lifted and OnDisable does not lower them, so a
    // re-used view would otherwise still draw above its neighbours.
    Lift(0);
    HideHint();
    OnViewEnabled();
    if (colorRenderer) {
        colorRenderer->Owner().SetActive(true);
    }
    if (superRenderer) {
        superRenderer->Owner().SetActive(false);
        // The explosion fades this renderer out; white makes it visible again for the next super
        // element.
        superRenderer->SetTint(Platform::Color::White());
    }
    isFlying = false;
    leaving = false;
    vanishDelay = 0;
    if (boxCollider2D) {
        boxCollider2D->SetEnabled(true);
    }
    // Spawned above the board: hidden until the frame covers it wholly (seen at once with no frame).
    frameTop = run.Geometry.GetTilePosition(0, 0).y + run.Geometry.TileSize() * (0.5f + frameCells);
    // The position is read here, so the object must be placed before it is switched on. With tiles
    // of size 1, row 0 centred at y 4 and frameCells 0.5, frameTop is 4 + 1 * (0.5 + 0.5) = 5, and
    // a view centred above 4.5 starts hidden.
    entering =
        frameCells > 0 && FrameDrawn() && Owner().Position().y + run.Geometry.TileSize() * 0.5f > frameTop;
    // Called for both outcomes: a view switched off while still hidden has its renderers disabled,
    // and they must come back on.
    SetDrawn(!entering);
}

void BoardTileView::Update() {
    // Entering ends once and is not set again before the next enable, so a view that later rises
    // above the frame stays drawn. A flying view is shown at once because it passes over the
    // frame.
    if (entering &&
        (isFlying || !FrameDrawn() || Owner().Position().y + run.Geometry.TileSize() * 0.5f <= frameTop)) {
        entering = false;
        SetDrawn(true);
    }
}

bool BoardTileView::FrameDrawn() const {
    return !backdrop || backdrop->FrameShown();
}

// Toggles the renderers and not their objects' active state, which records whether the plain or
// the super picture is in use and so survives the hiding.
void BoardTileView::SetDrawn(bool drawn) {
    if (colorRenderer) {
        colorRenderer->SetEnabled(drawn);
    }
    if (superRenderer) {
        superRenderer->SetEnabled(drawn);
    }
}

// Adds to the recorded order, not the current one, so lifts do not pile up: a picture of order 3
// lifted by 12 and then by 1 ends at 4.
void BoardTileView::Lift(int sortOffset) {
    for (const auto& [renderer, sortOrder] : sortOrders) {
        renderer->SortOrder = sortOrder + sortOffset;
    }
}

std::vector<BoardTileView*> BoardTileView::FindViews(const std::vector<MatchCore::TilePtr>& tiles) {
    std::vector<MatchCore::Tile*> named;
    named.reserve(tiles.size());
    for (const auto& tile : tiles) {
        named.push_back(tile.get());
    }
    return FindViews(named);
}

std::vector<BoardTileView*> BoardTileView::FindViews(const std::vector<MatchCore::Tile*>& tiles) {
    std::vector<BoardTileView*> found;
    if (tiles.empty()) {
        return found;
    }
    std::unordered_map<const MatchCore::Tile*, BoardTileView*> byTile;
    // One scan of the scene serves the whole list, so pass all tiles in one call. Views without
    // tile data stay out of the map, which is why a null tile finds nothing.
    for (BoardTileView* view : Engine::FindObjectsOfType<BoardTileView>()) {
        if (view->TileData()) {
            byTile.emplace(view->TileData().get(), view);
        }
    }
    for (const MatchCore::Tile* tile : tiles) {
        if (const auto at = byTile.find(tile); at != byTile.end()) {
            found.push_back(at->second);
        }
    }
    return found;
}

void BoardTileView::OnDisable() {
    // Tweens go first, so none is left running to write over the transform reset below.
    Engine::Tweens::KillTweensOf(Owner());
    TileView::OnDisabled();
    Owner().SetLocalScale(Platform::Vec3::One());
    Owner().SetLocalPosition({});
    Owner().SetLocalRotation(0);
}

void BoardTileView::OnCloned(const Engine::CloneMap& map) {
    // The copied pointers still name the template's parts. A new pointer to a part of the view's
    // own object needs a line here too, or the clone would act on the template.
    boxCollider2D = map.Remap(boxCollider2D);
    hintObject = map.Remap(hintObject);
    hintRenderer = map.Remap(hintRenderer);
    colorRenderer = map.Remap(colorRenderer);
    superRenderer = map.Remap(superRenderer);
    for (auto& entry : sortOrders) {
        entry.first = map.Remap(entry.first);
    }
}

double BoardTileView::MoveSeconds(const Platform::Vec3& from, const Platform::Vec3& to) const {
    if (fallGravity <= 0) {
        return fallingDuration;
    }
    // From rest, distance = gravity * t * t / 2, solved for t. With gravity 50, a distance of 1
    // takes 0.2 s and 4 takes 0.4 s; 0.09 gives 0.06 s, which the default shortestMove raises to
    // 0.1.
    const double distance = std::sqrt(static_cast<double>((to - from).SqrMagnitude()));
    const double seconds = std::sqrt(2.0 * distance / fallGravity);
    return seconds < shortestMove ? shortestMove : seconds;
}

void BoardTileView::PlayMoveToPositionAnimation() {
    if (isFlying || leaving || !data) {
        return;
    }
    const Platform::Vec3 target = run.Geometry.GetTilePosition(data->Row(), data->Column());
    // A view still on its way to an older cell is sent on to the new one even when it happens to be
    // near it already: left alone, the running move would carry it off its cell.
    const bool headingElsewhere = moveTween.IsValid() && moveTween.IsActive() && !(moveTarget == target);
    // The limit is on the squared distance, so about 0.32 world units; a resting view closer than
    // that is left where it is.
    if ((Owner().Position() - target).SqrMagnitude() > 0.1f || headingElsewhere) {
        const Platform::Vec3 from = Owner().Position();
        if (fallGravity <= 0) {
            moveTween = Engine::Tweens::Move(Owner(), target, fallingDuration);
            if (!fallindCurve.Empty()) {
                moveTween.SetEase(fallindCurve);
            }
        } else {
            // Under gravity the moves differ in length, so an older, longer one must not outlast
            // this one and pull the view off its new cell.
            moveTween.Kill();
            StopLanding();
            // The small tolerance keeps a sideways move with rounding noise from counting as a
            // fall. InQuad covers distance with the square of time, which matches the constant
            // acceleration assumed by MoveSeconds.
            const bool down = target.y < from.y - 0.001f;
            moveTween = Engine::Tweens::Move(Owner(), target, MoveSeconds(from, target))
                            .SetEase(down ? Engine::Ease::InQuad : Engine::Ease::InOutQuad);
            if (down && landingSquash > 0) {
                moveTween.OnComplete([this] { Land(); });
            }
        }
        moveTarget = target;
    }
}

void BoardTileView::Land() {
    // Wider and lower for a moment, then back: the landing of something with weight. A turned view
    // (a horizontal rocket) squashes along its own axes, so swap them.
    const float low = 1 - landingSquash;
    // A landingSquash of 0.2 gives low 0.8 and wide 1.12; with landingDuration 0.12 the squash
    // takes 0.042 s and the recovery 0.078 s.
    const float wide = 1 + landingSquash * 0.6f;
    const bool turned = std::abs(Owner().LocalRotation()) > 45.0f;
    const Platform::Vec3 squashed = turned ? Platform::Vec3{low, wide, 1} : Platform::Vec3{wide, low, 1};
    landing = Engine::Tweens::NewSequence();
    landing
        .Append(
            Engine::Tweens::Scale(Owner(), squashed, landingDuration * 0.35).SetEase(Engine::Ease::OutQuad))
        .Append(Engine::Tweens::Scale(Owner(), Platform::Vec3::One(), landingDuration * 0.65)
                    .SetEase(Engine::Ease::OutBack))
        .SetLink(Owner());
}

// A killed squash stops at an in-between size, so full scale is put back by hand. Without a
// running landing the scale is not touched.
void BoardTileView::StopLanding() {
    if (landing.IsValid() && landing.IsActive()) {
        landing.Kill();
        Owner().SetLocalScale(Platform::Vec3::One());
    }
}

void BoardTileView::MeetAt(const Platform::Vec3& position, double seconds) {
    HideHint();
    StopLanding();
    // The old move would pull against the new one. The leaving flag then blocks later cell moves,
    // and the view stays switched on at the meeting place until something else ends it.
    moveTween.Kill();
    leaving = true;
    if (boxCollider2D) {
        boxCollider2D->SetEnabled(false);
    }
    Lift(1);  // over the tile it meets
    Engine::Tweens::Move(Owner(), position, seconds).SetEase(Engine::Ease::InQuad).SetLink(Owner());
}

void BoardTileView::ShowPlain() {
    // A horizontal rocket turns the whole object, so the plain tile has to be turned back upright.
    Owner().SetLocalRotation(0);
    if (colorRenderer) {
        colorRenderer->Owner().SetActive(true);
    }
    if (superRenderer) {
        superRenderer->Owner().SetActive(false);
    }
}

void BoardTileView::PlayCrushAnimation() {
    HideHint();
    StopLanding();
    leaving = true;
    if (boxCollider2D) {
        boxCollider2D->SetEnabled(false);
    }
    const int id = data ? data->Id() : 0;
    Disappeared.Invoke(id, false);
    Engine::Sequence sequence = Engine::Tweens::NewSequence();
    // A delayed crush spawns its effect when the wait is over, at the position the view has by
    // then, whereas Disappeared has already been raised above.
    if (vanishDelay > 0) {
        sequence.AppendInterval(vanishDelay).AppendCallback([this, id] {
            VFXEvents::SpawnCrushEvent.Invoke(id, Owner().Position());
        });
    } else {
        VFXEvents::SpawnCrushEvent.Invoke(id, Owner().Position());
    }
    vanishDelay = 0;
    sequence
        .Append(Engine::Tweens::Scale(Owner(), Platform::Vec3{0, 0, 0}, vanishDuration).SetEase(vanishEase))
        .AppendCallback([this] { Owner().SetActive(false); })
        .SetLink(Owner());
}

void BoardTileView::PlayFlyAnimation(const Platform::Vec3& destination) {
    HideHint();
    StopLanding();
    leaving = true;
    if (boxCollider2D) {
        boxCollider2D->SetEnabled(false);
    }
    isFlying = true;
    Lift(flySortOffset);
    Disappeared.Invoke(data ? data->Id() : 0, true);
    const Platform::Vec3 to = destination;
    // Time grows with the height to climb: at 0.2 a target 6 units up takes 1.2 s plus the
    // stagger. A target 2 units below gives -0.4 before the stagger, hence the minimum.
    double duration = durationMultiplier * (to.y - Owner().Position().y) + run.FlyStagger.GetValue();
    duration = duration < MinimumFlySeconds ? MinimumFlySeconds : duration;
    auto move = Engine::Tweens::Move(Owner(), to, duration);
    if (!jumpCurve.Empty()) {
        move.SetEase(jumpCurve);
    }
    auto shrink = Engine::Tweens::Scale(Owner(), Platform::Vec3{0, 0, 0}, duration);
    if (!scaleCurve.Empty()) {
        shrink.SetEase(scaleCurve);
    }
    Engine::Sequence sequence = Engine::Tweens::NewSequence();
    if (vanishDelay > 0) {
        sequence.AppendInterval(vanishDelay);
    }
    vanishDelay = 0;
    sequence.Append(move)
        .Join(shrink)
        .AppendCallback([this] {
            // Switching off comes last because OnDisable clears the position, and FlyLanded should
            // run before that.
            isFlying = false;
            FlyLanded();
            Owner().SetActive(false);
        })
        .SetLink(Owner());
}

std::string BoardTileView::IconOf(SuperElements::SuperElementType type) const {
    if (!data) {
        return {};
    }
    // The first pack of the type decides: if it has no icon for this tile's id the answer is
    // empty, and later packs are not tried.
    for (const auto& pack : superIcons) {
        if (pack.Type != static_cast<std::int32_t>(type)) {
            continue;
        }
        for (const auto& icon : pack.Icons) {
            if (icon.Id == data->Id()) {
                return icon.Icon;
            }
        }
        return {};
    }
    return {};
}

void BoardTileView::PlaySuperElementCreationAnimation() {
    if (!data || !data->SuperElement()) {
        return;
    }
    HideHint();
    // Played before the icon is looked up, so a super element without a picture is still heard.
    run.Sounds.PlaySound(SoundEvent::SuperMade);
    const SuperElements::SuperElementType type = data->SuperElement()->Type();
    const std::string sprite = IconOf(type);
    if (sprite.empty()) {
        return;
    }
    const bool horizontal = type == SuperElements::SuperElementType::RocketHorizontal;
    Owner().SetLocalRotation(horizontal ? 90.0f : 0.0f);
    // The plain picture stays for 0.1 s before the swap. The sprite name is captured by value
    // because the callback runs after this method has returned.
    Engine::Tweens::NewSequence()
        .AppendInterval(0.1)
        .AppendCallback([this, sprite] {
            if (superRenderer) {
                superRenderer->SetSprite(sprite);
                superRenderer->Owner().SetActive(true);
            }
            if (colorRenderer) {
                colorRenderer->Owner().SetActive(false);
            }
        })
        .SetLink(Owner());
}

void BoardTileView::ShowHint(SuperElements::SuperElementType type) {
    const std::string sprite = IconOf(type);
    if (!hintObject || !hintRenderer || sprite.empty()) {
        return;
    }
    hintRenderer->SetSprite(sprite);
    const bool horizontal = type == SuperElements::SuperElementType::RocketHorizontal;
    // Turns the badge alone; the tile under it keeps its rotation.
    hintRenderer->Owner().SetLocalRotation(horizontal ? 90.0f : 0.0f);
    hintObject->SetActive(true);
}

void BoardTileView::HideHint() {
    if (hintObject) {
        hintObject->SetActive(false);
    }
}

bool BoardTileView::ShowsHint() const {
    return hintObject && hintObject->ActiveSelf();
}

void BoardTileView::PlayDisappearingAnimation() {
    Leaving.Invoke(this);
    TileView::PlayDisappearingAnimation();
}

void BoardTileView::PlaySuperElementExplosionAnimation() {
    if (data) {
        SuperFired.Invoke(data);
    }
    // The fade leaves the object switched on; the crush or fly ends the view.
    if (superRenderer) {
        Engine::Tweens::Fade(*superRenderer, 0, 0.1);
    }
}
