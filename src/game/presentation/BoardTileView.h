#pragma once

#include <utility>
#include <vector>

#include "logic/board/super/SuperElementType.h"
#include "logic/levels/SuperIconsPack.h"
#include "logic/presentation/TileView.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/BoxCollider2D.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Tween.h"

class RunContext;

// What both board views share: a tile view that lives on a scene object and plays its animations with
// the engine's sprites and tweens. The two rules' views differ only in selection and shaking.
class BoardBackdrop;

class BoardTileView : public Engine::Component, public TileView {
public:
    explicit BoardTileView(RunContext& run) : run(run) {}

    Engine::BoxCollider2D* boxCollider2D = nullptr;
    std::vector<SuperIconsPack> superIcons;
    Engine::SpriteRenderer* colorRenderer = nullptr;
    Engine::SpriteRenderer* superRenderer = nullptr;
    // The hint: a small badge on the tile with the icon of the super element its group will make.
    Engine::GameObject* hintObject = nullptr;
    Engine::SpriteRenderer* hintRenderer = nullptr;
    Engine::AnimationCurve jumpCurve;
    float durationMultiplier = 0.2f;
    Engine::AnimationCurve scaleCurve;
    float fallingDuration = 1;
    Engine::AnimationCurve fallindCurve;
    float vanishDuration = 0.33f;
    // Ease of the crush shrink.
    Engine::Ease vanishEase = Engine::Ease::InCubic;
    // Falls under gravity when above 0 (world units per second squared): a move takes as long as a
    // weight takes to drop that far from rest, at least shortestMove, and speeds up all the way; a
    // downward move ends with a landing squash. 0: every move takes fallingDuration on fallindCurve.
    float fallGravity = 0;
    float shortestMove = 0.1f;
    // Share of its height a landing tile loses for a moment (0: none), and the seconds it takes.
    float landingSquash = 0;
    float landingDuration = 0.12f;
    // Sort orders added while the view flies to its objective, so it passes over the board's frame.
    int flySortOffset = 12;
    // Height of the board's top frame in cells: a view dropping in stays hidden until it is wholly
    // behind the frame, so it comes out from under the frame's lower edge. 0: no frame.
    float frameCells = 0;
    // The board's backdrop, which says whether the frame is drawn (none: as frameCells says).
    const BoardBackdrop* backdrop = nullptr;

    void Init(const TileSharedData* sharedData, MatchCore::TilePtr data) override;

    void PlayMoveToPositionAnimation() override;
    void PlayCrushAnimation() override;
    void PlayFlyAnimation(const Platform::Vec3& destination) override;
    void PlaySuperElementCreationAnimation() override;
    void PlaySuperElementExplosionAnimation() override;
    // Raises Leaving, then the view-match notice (the referee answers it with the crush or the fly).
    void PlayDisappearingAnimation() override;

    bool IsFlying() const { return isFlying; }
    // True while a move to its cell or the landing after it plays.
    bool IsMoving() const {
        return (moveTween.IsValid() && moveTween.IsActive()) || (landing.IsValid() && landing.IsActive());
    }
    // Shows on the tile which super element its group makes when tapped; hides it again.
    void ShowHint(SuperElements::SuperElementType type);
    void HideHint();
    bool ShowsHint() const;
    // Draws the view, every picture of it, this many sort orders above its own (0: back to its own).
    void Lift(int sortOffset);
    // True while the view is still above the board's frame, not drawn.
    bool IsEntering() const { return entering; }

    // Moves the view onto another cell's position over `seconds` (a combo's partner going to the
    // tapped tile); it no longer follows its tile's moves.
    void MeetAt(const Platform::Vec3& position, double seconds);
    // Shows the plain tile again (its super element was merged into another tile's).
    void ShowPlain();
    // The seconds a move from `from` to `to` takes.
    double MoveSeconds(const Platform::Vec3& from, const Platform::Vec3& to) const;

    // The switched-on views of these tiles, in the tiles' order (tiles without a view are skipped).
    static std::vector<BoardTileView*> FindViews(const std::vector<MatchCore::TilePtr>& tiles);
    static std::vector<BoardTileView*> FindViews(const std::vector<MatchCore::Tile*>& tiles);

    // The next crush or fly starts this many seconds late (a blast takes its tiles in order); the
    // collider goes at once and the event below is raised at once.
    void DelayVanish(double seconds) { vanishDelay = seconds > 0 ? seconds : 0; }

    // Raised when a view starts to crush (false) or to fly to its objective (true), with its tile id;
    // for the launcher's event log.
    static inline Engine::Event<int, bool> Disappeared;
    // Raised when a view is about to be told how to go, before the referee hears of it: what is set on
    // the view now (a delay, a meeting) shapes its crush or fly.
    static inline Engine::Event<BoardTileView*> Leaving;
    // Raised when the super element of a view's tile fires, before its blast runs.
    static inline Engine::Event<MatchCore::TilePtr> SuperFired;

protected:
    // The run the view plays (its scene's).
    RunContext& run;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnCloned(const Engine::CloneMap& map) override;
    // The rule-specific part of the enabled step.
    virtual void OnViewEnabled() {}

    bool isFlying = false;

private:
    void SetDrawn(bool drawn);
    bool FrameDrawn() const;
    void Land();
    void StopLanding();
    // The icon of a super element type in this tile's id, or empty when there is none.
    std::string IconOf(SuperElements::SuperElementType type) const;

    // The view's pictures with their own sort orders, which Lift raises together.
    std::vector<std::pair<Engine::SpriteRenderer*, int>> sortOrders;
    bool entering = false;
    float frameTop = 0;
    double vanishDelay = 0;
    // True once the view has started to go (crush, fly or meeting a combo's tile).
    bool leaving = false;
    Engine::Sequence landing;
    // The last move tween and the cell position it heads for.
    Engine::Tween moveTween;
    Platform::Vec3 moveTarget;
};
