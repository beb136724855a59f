#pragma once

class RandomSource;

namespace MatchCore {

class GridModel;
class MatchFinder;

// Reshuffles a board on which no two orthogonal neighbours share an id, at most five times a check.
class Shuffler {
public:
    // Throws ArgumentNullError("model") or ("finder"). Draws from `random` (the run's game source).
    Shuffler(GridModel* model, MatchFinder* finder, RandomSource& random);

    bool NeedToShuffle();
    void CheckShuffle();
    // 100 random draws of two cells; each pair of tile holders swaps.
    void Shuffle();

    // Shuffles of the last check.
    int Counter() const { return counter; }
    // Shuffles of every check since the shuffler was made (the simulator's statistics).
    int TotalShuffles() const { return totalShuffles; }
    // Both counts back to 0 (a run reset for another game).
    void ResetCounts() {
        counter = 0;
        totalShuffles = 0;
    }

    static constexpr int maxShuffles = 5;
    static constexpr int repeats = 100;

private:
    GridModel* model;
    MatchFinder* finder;
    RandomSource* random;
    int counter = 0;
    int totalShuffles = 0;
};

}  // namespace MatchCore
