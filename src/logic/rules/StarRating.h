#pragma once

#include <array>
#include <cstdint>
#include <vector>

class Level;

// The scores that earn one, two and three stars on a level, and the stars a score earns.
//
// A level row may give its own scores ("StarScores"). Without them the scale follows from the
// level: every won level has collected at least its objectives (each removed tile scores one), so
// one star is the objectives' total. While collecting them, tiles of the other ids go too, about as
// many as their share of the spawn weights: that expected score earns two stars (at least 1.2 times
// the objectives' total, for levels whose objectives cover every id) and one and a half times it
// three. A level without objectives is scaled by its moves: one, two and three points per move.
class StarRating {
public:
    static constexpr int MaxStars = 3;

    // Scores must be positive and ascending; the caller checks (the levels parser does).
    explicit StarRating(std::array<std::int32_t, MaxStars> scores) : scores(scores) {}

    // The level's own scores when its row has usable ones, else the derived scale.
    static StarRating ForLevel(const Level& level);
    // The derived scale from objective amounts and spawn weights per tile id (the ids in play: the
    // length of `targets`; weights beyond it are not used) and the level's moves.
    static StarRating Derived(const std::vector<std::int32_t>& targets,
                              const std::vector<std::int32_t>& spawnWeights, std::int32_t moves);

    // The score that earns one, two and three stars.
    const std::array<std::int32_t, MaxStars>& Scores() const { return scores; }
    // Stars earned by `score`: how many of the scores it reaches.
    int Stars(std::int64_t score) const;

private:
    std::array<std::int32_t, MaxStars> scores;
};
