#include "game/core/Starter.h"

#include "logic/core/GameEvents.h"
#include "logic/core/GameInfo.h"
#include "logic/presentation/PositionHelper.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Tweens.h"

void Starter::Awake() {
    GameInfo::Init();
    GameEvents::Init();
    if (OnHubsCreated) {
        OnHubsCreated();
    }
    PositionHelper::Init();
    Engine::Tweens::SetCapacity(300, 150);
    flowHolder = std::make_unique<MatchCore::FlowHolder>();
    flowHolder->Init(presetBoard.get());
    if (OnBoardReady) {
        OnBoardReady(*flowHolder);
    }
}

void Starter::Update() {
    if (Engine::Input::GetKeyDown(Engine::Key::R)) {
        Restart();
    }
}

void Starter::Restart() {
    Engine::SceneManager::ReloadActiveScene();
}
