/*
 * Turns taps into selecting and deselecting and draws the selected state. OnClick changes the
 * state through Highlight before it raises the event, so listeners already see the new IsSelected.
 * Highlight runs the pulse on the picture and ShakeOff a separate shake on the same picture;
 * OnDisable ends both before the view is used again.
 */
#include "game/presentation/TileTapView.h"

#include "logic/audio/AudioPlayer.h"
#include "logic/core/RunContext.h"
#include "platform/engine/Application.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Tweens.h"

void TileTapView::OnCloned(const Engine::CloneMap& map) {
    BoardTileView::OnCloned(map);
    // Without this a copy would switch the ring of the template it was made from.
    highlightRenderer = map.Remap(highlightRenderer);
}

void TileTapView::OnClick() {
    if (isSelected) {
        Highlight(false);
        run.Sounds.PlaySound(SoundEvent::TileTap);
        run.Events.TileDeselected->Invoke(this);
    } else {
        Highlight(true);
        run.Sounds.PlaySound(SoundEvent::TileTap);
        run.Events.TileSelected->Invoke(this);
    }
}

void TileTapView::Highlight(bool state) {
    if (highlightRenderer) {
        highlightRenderer->Owner().SetActive(state);
    }
    const bool was = isSelected;
    isSelected = state;
    // A repeated call with the same state ends here, so a running pulse does not start over.
    if (state == was || !colorRenderer) {
        return;
    }
    // The picture, not the view: the view's own scale belongs to its crush and fly.
    Engine::GameObject& picture = colorRenderer->Owner();
    StopPulse();
    if (state) {
        picture.SetLocalScale({liftScale, liftScale, 1});
        // Swings between liftScale and pulseScale, by default 1.12 and 1.2, without end, so
        // deselecting has to stop it.
        pulse = Engine::Tweens::Scale(picture, pulseScale, pulseSeconds)
                    .SetEase(Engine::Ease::InOutQuad)
                    .SetLoops(-1, Engine::LoopType::Yoyo)
                    .SetLink(picture);
    }
}

void TileTapView::StopPulse() {
    pulse.Kill();
    if (colorRenderer) {
        // A killed tween leaves the picture at whatever scale it had reached.
        colorRenderer->Owner().SetLocalScale({1, 1, 1});
    }
}

void TileTapView::ShakeOff() {
    if (!colorRenderer || (shake.IsValid() && shake.IsActive()) || Engine::Application::ReducedMotion()) {
        return;
    }
    // Side to side along one line, so it draws no random numbers.
    shake = Engine::Tweens::ShakePosition(colorRenderer->Owner(), 0.3, {0.07f, 0, 0}, 18, 0, false, true)
                .SetLink(colorRenderer->Owner());
}

void TileTapView::OnDisable() {
    StopPulse();
    shake.Kill(true);
    BoardTileView::OnDisable();
}
