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
    picture.SetLocalPosition(initialPosition);
    picture.SetLocalScale(Platform::Vec3::One());
    image->SetTint(color);
    const Platform::Vec3 end = secondPlace ? secondPlace->Position() : picture.Position();
    sequence = Engine::Tweens::NewSequence();
    sequence.Append(Engine::Tweens::Move(picture, end, timeToFly)
                        .SetEase(Engine::Ease::InCirc)
                        .SetLoops(2, Engine::LoopType::Yoyo));
    sequence.Join(Engine::Tweens::Scale(picture, scaleValue, timeToFly)
                      .SetEase(Engine::Ease::InCirc)
                      .SetLoops(2, Engine::LoopType::Yoyo));
    sequence.Append(Engine::Tweens::Fade(*image, 0, intervalAfterStop));
    sequence.AppendInterval(intervalAfterStop);
    sequence.SetLoops(-1, Engine::LoopType::Restart);
    sequence.SetLink(Owner());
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
