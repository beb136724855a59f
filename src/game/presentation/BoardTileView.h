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

// What both board views share: a tile view that lives on a scene object and plays its animations with
// the engine's sprites and tweens. The two rules' views differ only in selection and shaking.
class BoardTileView : public Engine::Component, public TileView {
public:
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
    // Sort orders added while the view flies to its objective, so it passes over the board's frame.
    int flySortOffset = 12;
    // Height of the board's top frame in cells: a view dropping in stays hidden until it is wholly
    // behind the frame, so it comes out from under the frame's lower edge. 0: no frame.
    float frameCells = 0;

    void Init(const TileSharedData* sharedData, MatchCore::TilePtr data) override;

    void PlayMoveToPositionAnimation() override;
    void PlayCrushAnimation() override;
    void PlayFlyAnimation(const Platform::Vec3& destination) override;
    void PlaySuperElementCreationAnimation() override;
    void PlaySuperElementExplosionAnimation() override;

    bool IsFlying() const { return isFlying; }
    // Shows on the tile which super element its group makes when tapped; hides it again.
    void ShowHint(SuperElements::SuperElementType type);
    void HideHint();
    bool ShowsHint() const;
    // Draws the view, every picture of it, this many sort orders above its own (0: back to its own).
    void Lift(int sortOffset);
    // True while the view is still above the board's frame, not drawn.
    bool IsEntering() const { return entering; }

    // The switched-on views of these tiles, in the tiles' order (tiles without a view are skipped).
    static std::vector<BoardTileView*> FindViews(const std::vector<MatchCore::TilePtr>& tiles);

    // The next crush or fly starts this many seconds late (a blast takes its tiles in order); the
    // collider goes at once and the event below is raised at once.
    void DelayVanish(double seconds) { vanishDelay = seconds > 0 ? seconds : 0; }

    // Raised when a view starts to crush (false) or to fly to its objective (true), with its tile id;
    // for the launcher's event log.
    static inline Engine::Event<int, bool> Disappeared;
    // Raised when the super element of a view's tile fires, before its blast runs.
    static inline Engine::Event<MatchCore::TilePtr> SuperFired;

protected:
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
    // The icon of a super element type in this tile's id, or empty when there is none.
    std::string IconOf(SuperElements::SuperElementType type) const;

    // The view's pictures with their own sort orders, which Lift raises together.
    std::vector<std::pair<Engine::SpriteRenderer*, int>> sortOrders;
    bool entering = false;
    float frameTop = 0;
    double vanishDelay = 0;
    // The last move tween and the cell position it heads for.
    Engine::Tween moveTween;
    Platform::Vec3 moveTarget;
};
