/*
 * Builds a looping tween sequence whenever the hand is enabled and kills it on disable, so hiding
 * and showing restarts the stroke. The pose and tint saved in Awake give each start the same
 * picture.
 */
#include "game/rules/TutorialHand.h"

#include "platform/engine/CloneMap.h"
#include "platform/engine/Tweens.h"

void TutorialHand::Awake() {
    if (image) {
        initialPosition = image->Owner().LocalPosition();
        color = image->Tint();
    }
}

void TutorialHand::OnEnable() {
    if (!image) {
        return;
    }
    Engine::GameObject& picture = image->Owner();
    // A killed sequence leaves the picture part-way, so position, scale and tint are put back
    // first.
    picture.SetLocalPosition(initialPosition);
    picture.SetLocalScale(Platform::Vec3::One());
    image->SetTint(color);
    // Read after the reset; with no second place the hand only shrinks and grows on the spot.
    const Platform::Vec3 end = secondPlace ? secondPlace->Position() : picture.Position();
    sequence = Engine::Tweens::NewSequence();
    sequence.Append(Engine::Tweens::Move(picture, end, timeToFly)
                        .SetEase(Engine::Ease::InCirc)
                        .SetLoops(2, Engine::LoopType::Yoyo));
    sequence.Join(Engine::Tweens::Scale(picture, scaleValue, timeToFly)
                      .SetEase(Engine::Ease::InCirc)
                      .SetLoops(2, Engine::LoopType::Yoyo));
    // By default 2 s of stroke, 0.5 s fade and 0.5 s pause: 3 s a round.
    sequence.Append(Engine::Tweens::Fade(*image, 0, intervalAfterStop));
    sequence.AppendInterval(intervalAfterStop);
    sequence.SetLoops(-1, Engine::LoopType::Restart);
    sequence.SetLink(Owner());
}

Platform::Vec3 TutorialHand::Fingertip() const {
    if (!image) {
        return Owner().Position();
    }
    const Engine::GameObject& picture = image->Owner();
    const Platform::Vec2 size = image->Size();
    const Platform::Vec3 scale = picture.LossyScale();
    const Platform::Vec3 centre = picture.Position();
    // Offsets from the centre, with y flipped: size 2 by 2, scale 1 and fingertip (0.25, 0) give
    // (-0.5, +1).
    return {centre.x + (fingertip.x - 0.5f) * size.x * scale.x,
            centre.y + (0.5f - fingertip.y) * size.y * scale.y, 0};
}

void TutorialHand::OnDisable() {
    if (sequence.IsValid()) {
        sequence.Kill(false);
    }
}

void TutorialHand::OnCloned(const Engine::CloneMap& map) {
    image = map.Remap(image);
    secondPlace = map.Remap(secondPlace);
}
