/*
 * Listens for failed saves across scene changes and answers the first one with a banner that pops
 * in, waits and shrinks away. Awake settles which instance stays before it subscribes, so a
 * duplicate never listens.
 */
#include "game/screens/SaveFailureNotice.h"

#include "logic/persistence/SaveFile.h"
#include "platform/engine/Tweens.h"

void SaveFailureNotice::Awake() {
    if (SaveFailureNotice* other = instance.Get(); other && other != this) {
        Engine::Destroy(&Owner());
        return;
    }
    instance = this;
    Engine::DontDestroyOnLoad(&Owner());
    if (banner) {
        banner->SetActive(false);
    }
    subscription = ScopedSubscription(SaveFile::SaveFailed, this, &SaveFailureNotice::OnSaveFailed);
}

void SaveFailureNotice::OnDestroy() {
    subscription.Reset();
}

void SaveFailureNotice::OnSaveFailed(const std::string&) {
    // Once is enough: the log has every failure, the player needs to hear it one time.
    if (told || !banner) {
        return;
    }
    // Set before the animation starts, so further failures while the banner is up don't restart
    // it.
    told = true;
    banner->SetActive(true);
    banner->SetLocalScale({0, 0, 1});
    Engine::GameObject* shown = banner;
    // With the default times the banner is up for 0.25 + 4 + 0.25 = 4.5 seconds.
    Engine::Tweens::NewSequence()
        .Append(Engine::Tweens::Scale(*shown, 1.0f, popSeconds).SetEase(Engine::Ease::OutBack))
        .AppendInterval(showSeconds)
        .Append(Engine::Tweens::Scale(*shown, 0.0f, popSeconds).SetEase(Engine::Ease::InBack))
        .AppendCallback([shown] { shown->SetActive(false); })
        .SetLink(*shown);
}
