#pragma once

#include <vector>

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
    Engine::AnimationCurve jumpCurve;
    float durationMultiplier = 0.2f;
    Engine::AnimationCurve scaleCurve;
    float fallingDuration = 1;
    Engine::AnimationCurve fallindCurve;
    float vanishDuration = 0.33f;

    void Init(const TileSharedData* sharedData, MatchCore::TilePtr data) override;

    void PlayMoveToPositionAnimation() override;
    void PlayCrushAnimation() override;
    void PlayFlyAnimation(const Platform::Vec3& destination) override;
    void PlaySuperElementCreationAnimation() override;
    void PlaySuperElementExplosionAnimation() override;

    bool IsFlying() const { return isFlying; }

    // Raised when a view starts to crush (false) or to fly to its objective (true), with its tile id;
    // for the launcher's event log.
    static inline Engine::Event<int, bool> Disappeared;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const Engine::CloneMap& map) override;
    // The rule-specific part of the enabled step.
    virtual void OnViewEnabled() {}

    bool isFlying = false;
};
