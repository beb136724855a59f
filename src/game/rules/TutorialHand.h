#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Tween.h"

// The pointing hand of the tutorial: strokes from its place to an end point and back, shrinking,
// then fades and pauses, over and over while shown.
class TutorialHand : public Engine::Component {
public:
    float timeToFly = 1;
    float scaleValue = 0.75f;
    float intervalAfterStop = 0.5f;
    // The hand picture (a world sprite: the hand points at tiles on the board).
    Engine::SpriteRenderer* image = nullptr;
    Engine::GameObject* secondPlace = nullptr;
    // Where the picture's fingertip is: fractions of its width and height from its top-left corner.
    Platform::Vec2 fingertip{0.5f, 0.5f};

    void Show() { Owner().SetActive(true); }
    void Hide() { Owner().SetActive(false); }
    // Answers a tap the tutorial does not take: a hand on show starts its stroke over at once.
    void Nudge() {
        ++nudges;
        if (Owner().ActiveSelf()) {
            Hide();
            Show();
        }
    }
    int Nudges() const { return nudges; }
    // World position of the fingertip as the picture stands now.
    Platform::Vec3 Fingertip() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Engine::Sequence sequence;
    Platform::Vec3 initialPosition;
    Platform::Color color;
    int nudges = 0;
};
