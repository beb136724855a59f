#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "platform/engine/Component.h"

namespace MatchCore {
class GridModel;
}

// Checks the board of the game scene after every move (--check-board, soak runs): once a move has
// been taken and the board logic has no stage pending, the board checks run on the model. It lives
// on its own object that survives scene changes.
class BoardWatch : public Engine::Component {
public:
    // Receives one event line per fault ("board-check FAILED ...").
    std::function<void(const std::string&)> print;

    size_t Checks() const { return checks; }
    size_t Faults() const { return faults; }
    // The watch of this run, if one was made.
    static BoardWatch* Instance() { return instance; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    const MatchCore::GridModel* watched = nullptr;
    int lastMoves = 0;
    bool pending = false;
    size_t checks = 0;
    size_t faults = 0;
    static inline BoardWatch* instance = nullptr;
};
