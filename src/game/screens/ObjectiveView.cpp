/*
 * Keeps one objective's number in step with both its model and the tiles flying to it. The model's
 * change event and each landing lead to OnCurrentAmountUpdate, which redraws from ShownAmount and
 * records whether the objective looks finished. OnFlyStarted and OnFlyLanded must come in pairs,
 * since a missing landing would hold the number too high.
 */
#include "game/screens/ObjectiveView.h"
#include "logic/core/RunContext.h"

#include "logic/audio/AudioPlayer.h"
#include "logic/core/ObjectiveModel.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Tweens.h"
#include "platform/services/TextFormat.h"

void ObjectiveView::Init(ObjectiveModel* newModel, const std::string& sprite, Platform::Color color) {
    model = newModel;
    if (model) {
        model->OnCurrentAmountChanged.Subscribe(this, &ObjectiveView::OnCurrentAmountUpdate);
    }
    // Called by hand because the event only reports later changes.
    OnCurrentAmountUpdate();
    if (icon) {
        icon->SetSprite(sprite);
        icon->SetTint(color);
    }
}

void ObjectiveView::OnCurrentAmountUpdate() {
    if (!model) {
        return;
    }
    const bool finished = ShownAmount() <= 0;
    if (amountText) {
        amountText->SetText(Platform::Format("{0}", ShownAmount()));
        // Without a tick to replace it, the number stays visible after the finish.
        amountText->Owner().SetActive(!finished || !tick);
    }
    if (tick) {
        tick->SetActive(finished);
    }
    done = finished;
}

int ObjectiveView::ShownAmount() const {
    // With a target of 10, 4 collected and 2 of those still flying, this shows 8; the two landings
    // bring it to 6.
    return model ? model->TargetAmount - model->CurrentAmount() + inFlight : 0;
}

void ObjectiveView::OnFlyStarted() {
    ++inFlight;
}

void ObjectiveView::OnFlyLanded() {
    inFlight = inFlight > 0 ? inFlight - 1 : 0;
    // Taken before the refresh, which overwrites done; only the landing that turns it true plays
    // the sound.
    const bool wasDone = done;
    OnCurrentAmountUpdate();
    if (done && !wasDone) {
        run.Sounds.PlaySound(SoundEvent::ObjectiveDone);
        if (tick) {
            // Pop leaves a zero scale alone, so the tick grows from nothing.
            tick->SetLocalScale({0, 0, 1});
            Pop(*tick, 1.25f);
        }
    }
    if (icon) {
        Pop(icon->Owner(), popScale);  // the tile has arrived
    }
}

void ObjectiveView::Pop(Engine::GameObject& picture, float scale) {
    // A killed tween can leave the picture at an in-between size, so the scale goes back to one
    // before the new pop; otherwise quick landings would start from odd sizes.
    Engine::Tweens::KillTweensOf(picture);
    if (picture.LocalScale().x > 0) {
        picture.SetLocalScale(Platform::Vec3::One());
    }
    Engine::Tweens::NewSequence()
        .Append(Engine::Tweens::Scale(picture, scale, popDuration * 0.35).SetEase(Engine::Ease::OutQuad))
        .Append(Engine::Tweens::Scale(picture, 1.0f, popDuration * 0.65).SetEase(Engine::Ease::OutBack))
        .SetLink(Owner());
}

void ObjectiveView::OnDestroy() {
    if (model) {
        // The model can outlive this view, so its event must let go of the handler.
        model->OnCurrentAmountChanged.Unsubscribe(this, &ObjectiveView::OnCurrentAmountUpdate);
        model = nullptr;
    }
}

void ObjectiveView::OnCloned(const Engine::CloneMap& map) {
    icon = map.Remap(icon);
    amountText = map.Remap(amountText);
    tick = map.Remap(tick);
}

Platform::Vec3 ObjectiveView::FlyDestination() const {
    // The entry lives on the interface canvas; tiles fly in the world, to the point under its icon.
    const Engine::RectTransform* rect = icon ? icon->Owner().GetComponent<Engine::RectTransform>()
                                             : Owner().GetComponent<Engine::RectTransform>();
    const Engine::Canvas* canvas = Owner().GetComponentInParent<Engine::Canvas>();
    const Engine::Camera* camera = Engine::Camera::Main();
    // Without a canvas or camera to convert through, the entry's own position has to serve,
    // flattened to z 0.
    if (!rect || !canvas || !camera) {
        const Platform::Vec3 p = Owner().Position();
        return Platform::Vec3{p.x, p.y, 0};
    }
    const Engine::Rect area = rect->CanvasRect();
    const Platform::Vec2 screen =
        canvas->CanvasToScreen({area.x + area.width * 0.5f, area.y + area.height * 0.5f});
    const Platform::Vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    return Platform::Vec3{world.x, world.y, 0};
}
