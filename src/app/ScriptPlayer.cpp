#include "app/ScriptPlayer.h"

#include "app/AutoPlayer.h"
#include "game/core/Starter.h"
#include "logic/core/GameInfo.h"
#include "logic/session/LevelSession.h"
#include "platform/engine/Application.h"
#include "platform/engine/Backend.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Time.h"
#include "platform/engine/Ui.h"
#include "platform/services/Log.h"

void ScriptPlayer::Awake() {
    Engine::DontDestroyOnLoad(&Owner());
}

void ScriptPlayer::Print(const std::string& line) {
    if (print) {
        print(line);
    }
}

void ScriptPlayer::Update() {
    // Keys pressed last frame are released now, so every key step is a press and a release.
    for (const auto& release : releases) {
        Engine::QueueInput(release);
    }
    releases.clear();
    if (quit) {
        return;
    }
    while (index < script.Steps.size()) {
        // A tap or a key press takes a few frames to land (down, up, the click); the next step waits.
        if (Engine::Time::FrameCount() < inputResumeFrame) {
            return;
        }
        const ScriptStep& step = script.Steps[index];
        if (!RunStep(step)) {
            return;
        }
        EndOfStep();
        if (step.Kind == ScriptStep::Kind::TapCell || step.Kind == ScriptStep::Kind::Tap ||
            step.Kind == ScriptStep::Kind::Key || step.Kind == ScriptStep::Kind::Button) {
            inputResumeFrame = Engine::Time::FrameCount() + InputFrames;
        }
    }
    if (!keepRunning) {
        quit = true;
        Engine::Application::Quit();
    }
}

void ScriptPlayer::EndOfStep() {
    const LevelSession* session = Starter::Running();
    Print("score " + std::to_string(session ? session->Score() : 0));
    ++index;
    stepStarted = false;
}

bool ScriptPlayer::RunStep(const ScriptStep& step) {
    const double now = Engine::Time::Now();
    switch (step.Kind) {
        case ScriptStep::Kind::Wait:
            if (!stepStarted) {
                stepStarted = true;
                stepUntil = now + step.Seconds;
            }
            return now + 1e-9 >= stepUntil;
        case ScriptStep::Kind::TapCell:
            Print("tap " + std::to_string(step.Row) + " " + std::to_string(step.Column));
            TapScreen(CellToScreen(step.Row, step.Column));
            return true;
        case ScriptStep::Kind::Tap:
            TapScreen(ReferenceToScreen({step.X, step.Y}));
            return true;
        case ScriptStep::Kind::Key: {
            const Engine::Key key = step.Text == "R" ? Engine::Key::R : Engine::Key::Escape;
            Engine::QueueInput(Engine::InputEvent::KeyDown(key));
            releases.push_back(Engine::InputEvent::KeyUp(key));
            return true;
        }
        case ScriptStep::Kind::Button: {
            Engine::Button* button = Engine::Ui::FindButton(step.Text);
            auto* rect = button ? button->Owner().GetComponent<Engine::RectTransform>() : nullptr;
            if (!rect) {
                Log::Warning("Script: no button \"" + step.Text + "\" on screen");
                return true;
            }
            const Engine::Rect area = rect->CanvasRect();
            TapScreen(ReferenceToScreen({area.x + area.width * 0.5f, area.y + area.height * 0.5f}));
            return true;
        }
        case ScriptStep::Kind::AutoTap:
            return RunAutoTap(step);
        case ScriptStep::Kind::Screenshot:
            Engine::Application::SaveScreenshot(step.Text);
            return true;
        case ScriptStep::Kind::Quit:
            quit = true;
            index = script.Steps.size();
            Engine::Application::Quit();
            return false;
    }
    return true;
}

bool ScriptPlayer::RunAutoTap(const ScriptStep& step) {
    const double now = Engine::Time::Now();
    if (!stepStarted) {
        stepStarted = true;
        autoMovesLeft = step.Count;
        autoWaitStarted = now;
        pendingTaps.clear();
    }
    // The taps of one tap-rule move go one per frame.
    if (!pendingTaps.empty()) {
        const auto [row, column] = pendingTaps.front();
        pendingTaps.erase(pendingTaps.begin());
        Print("tap " + std::to_string(row) + " " + std::to_string(column));
        TapScreen(CellToScreen(row, column));
        if (pendingTaps.empty()) {
            --autoMovesLeft;
            autoWaitStarted = now;
            // Let the taps land before the board is judged again.
            autoResumeFrame = Engine::Time::FrameCount() + 3;
        }
        return false;
    }
    if (Engine::Time::FrameCount() < autoResumeFrame) {
        return false;
    }
    // No game scene yet (the level is loading): wait for one.
    LevelSession* session = Starter::Running();
    if (!session) {
        return now - autoWaitStarted > ReadyTimeout;
    }
    if (autoMovesLeft <= 0 || session->Moves() <= 0) {
        return true;
    }
    // The level is won and no moves are left to play: autoTap's next tap skips the finale, autoPlay
    // lets it play.
    if (session->FinalePlaying()) {
        if (!step.Watch) {
            session->SkipFinale();
        }
        return true;
    }
    const GameStates state = session->State();
    if (state == GameStates::Paused) {
        return true;  // the level ended (or was paused): no more moves
    }
    if (!AutoPlayer::BoardIsReady()) {
        // Waiting for the preview, the tutorial or the last move; give up if nothing moves for long.
        return now - autoWaitStarted > ReadyTimeout;
    }
    if (!mover) {
        mover = MovePlayer::Create("largest");
    }
    pendingTaps = mover->NextMove(*session);
    if (pendingTaps.empty()) {
        return now - autoWaitStarted > ReadyTimeout;
    }
    return false;
}

void ScriptPlayer::TapScreen(Platform::Vec2 screen) {
    // The backend delivers the tap as its platform's input would (the desktop window as a mouse click
    // through its event queue, others through the engine's input queue).
    const std::int64_t finger = nextFinger++;
    if (Engine::Backend* backend = Engine::CurrentBackend()) {
        backend->InjectTap(screen, finger);
        return;
    }
    Engine::QueueInput(Engine::InputEvent::TouchDown(finger, screen));
    Engine::QueueInput(Engine::InputEvent::TouchUp(finger, screen));
}

Platform::Vec2 ScriptPlayer::CellToScreen(int row, int column) const {
    const LevelSession* session = Starter::Running();
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!session || !camera) {
        return {};
    }
    const Platform::Vec3 world = session->Context().Geometry.GetTilePosition(row, column);
    const Platform::Vec3 screen = camera->WorldToScreenPoint({world.x, world.y, 0});
    return {screen.x, screen.y};
}

Platform::Vec2 ScriptPlayer::ReferenceToScreen(Platform::Vec2 reference) const {
    if (const Engine::Canvas* canvas = Engine::FindObjectOfType<Engine::Canvas>()) {
        return canvas->CanvasToScreen(reference);
    }
    const Engine::PixelSize size = Engine::Application::ScreenSize();
    return {reference.x * static_cast<float>(size.width) / 1080.0f,
            reference.y * static_cast<float>(size.height) / 1920.0f};
}
