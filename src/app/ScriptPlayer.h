#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/GameScript.h"
#include "logic/players/MovePlayer.h"
#include "platform/engine/Component.h"
#include "platform/engine/InputState.h"
#include "platform/engine/MathTypes.h"

// Plays a script as a player would: taps and key presses go through the real input path, frame by
// frame, whatever the backend. It survives scene loads; when the script is over it quits the run
// (or, with keepRunning, leaves the game to the player).
class ScriptPlayer : public Engine::Component {
public:
    GameScript script;
    bool keepRunning = false;
    // Receives the log lines of the steps ("tap R C", "score N").
    std::function<void(const std::string&)> print;
    // Who chooses the automatic moves (the launcher's --player); the largest group when none is set.
    std::unique_ptr<MovePlayer> mover;

    bool Finished() const { return index >= script.Steps.size(); }

    // How long a script waits for the board to come to rest before an automatic move, at most.
    static constexpr double ReadyTimeout = 10.0;
    // Frames an input step takes before the next step runs.
    static constexpr std::uint64_t InputFrames = 3;

protected:
    void Awake() override;
    void Update() override;

private:
    // Runs the current step; true when it is done and the next one may start.
    bool RunStep(const ScriptStep& step);
    bool RunAutoTap(const ScriptStep& step);
    void TapScreen(Platform::Vec2 screen);
    Platform::Vec2 CellToScreen(int row, int column) const;
    Platform::Vec2 ReferenceToScreen(Platform::Vec2 reference) const;
    void EndOfStep();
    void Print(const std::string& line);

    size_t index = 0;
    bool stepStarted = false;
    double stepUntil = 0;
    int autoMovesLeft = 0;
    double autoWaitStarted = 0;
    std::uint64_t autoResumeFrame = 0;
    std::uint64_t inputResumeFrame = 0;
    std::vector<std::pair<int, int>> pendingTaps;
    std::vector<Engine::InputEvent> releases;
    std::int64_t nextFinger = 100;
    bool quit = false;
};
