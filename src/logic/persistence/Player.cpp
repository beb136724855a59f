/*
 * Keeps the player's progress: the next level, stars per level and in total, the last lost level
 * and the day's level. Level doubles as the number of levels won, so indexes below it are won and
 * LevelStars is read only there. The total and the stars per level are updated together, because
 * CountedStars derives the share of levels without a record from the difference. Methods that
 * change the record save it before returning; a result that is no improvement changes and saves
 * nothing.
 */
#include "logic/persistence/Player.h"

#include <algorithm>
#include <limits>

#include "logic/persistence/SavingSystem.h"

namespace {

// Stands for no lost level, as only ids above 0 count.
constexpr std::int32_t NoLostLevel = -10;

}  // namespace

Player::Player(std::optional<PlayerData> loaded) : data(loaded ? *loaded : PlayerData{}) {}

// Adds 1 in 64 bits and then clamps to the 32-bit range: index 4 shows as 5, -3 shows as 1, and
// the largest index shows as itself instead of overflowing.
std::int32_t Player::LevelView() const {
    // A negative index (a damaged save) plays the first level, so it shows as that.
    const std::int64_t shown = std::max<std::int64_t>(1, std::int64_t{data.Level} + 1);
    return static_cast<std::int32_t>(std::min<std::int64_t>(shown, std::numeric_limits<std::int32_t>::max()));
}

std::int32_t Player::BestStars(std::int32_t index) const {
    // LevelStars may be shorter than the number of won levels; those beyond its end count as not
    // recorded.
    if (!IsWon(index) || static_cast<size_t>(index) >= data.LevelStars.size()) {
        return PlayerData::NoStarsRecorded;
    }
    return data.LevelStars[static_cast<size_t>(index)];
}

std::int32_t Player::CountedStars(std::int32_t index) const {
    if (!IsWon(index)) {
        return 0;
    }
    if (const std::int32_t best = BestStars(index); best != PlayerData::NoStarsRecorded) {
        return best;
    }
    // The stars of the levels won without a record, spread evenly over them (at most 3 each).
    std::int64_t recorded = 0;
    // Starts from all won levels and drops by one per recorded entry, so it also covers levels
    // beyond the end of LevelStars.
    std::int64_t unrecorded = data.Level;
    for (std::int32_t stars : data.LevelStars) {
        if (stars != PlayerData::NoStarsRecorded) {
            recorded += stars;
            --unrecorded;
        }
    }
    // With Level 4, Stars 10 and LevelStars {none, none, 3}, 3 stars are recorded and 7 are left
    // for 3 levels, so each of those counts 2, rounded down. A total below the recorded sum leaves
    // 0.
    const std::int64_t rest = std::max<std::int64_t>(0, std::int64_t{data.Stars} - recorded);
    return static_cast<std::int32_t>(std::min<std::int64_t>(3, unrecorded > 0 ? rest / unrecorded : 0));
}

void Player::IncreaseLevel(std::int32_t starsEarned) {
    const std::int32_t won = data.Level;
    if (won >= 0 && won < PlayerData::MaxLevel && static_cast<size_t>(won) < PlayerData::MaxLevelStars) {
        // Pads levels without a record, or cuts entries at or past this index, so that the
        // push_back lands exactly at index `won`.
        data.LevelStars.resize(static_cast<size_t>(won), PlayerData::NoStarsRecorded);
        data.LevelStars.push_back(std::clamp(starsEarned, 0, 3));
    }
    if (data.Level < PlayerData::MaxLevel) {
        // A negative index means the first level was played.
        data.Level = data.Level < 0 ? 1 : data.Level + 1;
    }
    // Compares by subtraction because the addition itself could overflow; a total that would pass
    // the limit stays as it is.
    if (starsEarned > 0 && data.Stars <= std::numeric_limits<std::int32_t>::max() - starsEarned) {
        data.Stars += starsEarned;
    }
    data.LostLevel = NoLostLevel;
    SaveChanges();
}

bool Player::RecordReplay(std::int32_t index, std::int32_t starsEarned) {
    const std::int32_t stars = std::clamp(starsEarned, 0, 3);
    // Must be read before the new record is stored, since storing it changes what CountedStars
    // returns. A level counted at a share of 2 and replayed with 3 stars is recorded as 3 and
    // raises the total by 1.
    const std::int32_t counted = CountedStars(index);
    if (!IsWon(index) || static_cast<size_t>(index) >= PlayerData::MaxLevelStars || stars <= counted) {
        return false;
    }
    const auto at = static_cast<size_t>(index);
    // Earlier levels newly covered by the list are marked as having no record, so they keep
    // counting at their share.
    if (data.LevelStars.size() <= at) {
        data.LevelStars.resize(at + 1, PlayerData::NoStarsRecorded);
    }
    data.LevelStars[at] = stars;
    if (data.Stars <= std::numeric_limits<std::int32_t>::max() - (stars - counted)) {
        data.Stars += stars - counted;
    }
    SaveChanges();
    return true;
}

void Player::KeepDaily(const std::string& date, const std::string& link) {
    // The same date with a different link replaces the record, and the earlier result goes with
    // it.
    if (data.Daily && data.Daily->Date == date && data.Daily->Link == link) {
        return;  // the same level: its best stays
    }
    DailyRecord daily;
    daily.Date = date;
    daily.Link = link;
    data.Daily = std::move(daily);
    SaveChanges();
}

bool Player::RecordDaily(const std::string& date, std::int32_t stars, std::int32_t score) {
    if (!data.Daily || data.Daily->Date != date) {
        return false;
    }
    DailyRecord& daily = *data.Daily;
    stars = std::clamp(stars, 0, 3);
    score = std::max(score, 0);
    // A day not yet won takes any result, even 0 stars. After 2 stars and 500 points, 2 stars with
    // 600 replaces it, while 1 star with 900 or an equal result does not.
    if (daily.Won() && (stars < daily.Stars || (stars == daily.Stars && score <= daily.Score))) {
        return false;
    }
    daily.Stars = stars;
    daily.Score = score;
    SaveChanges();
    return true;
}

void Player::CorrectNegativeLevel() {
    // Saves only when something was corrected, so calling it on sound progress writes nothing.
    if (data.Level < 0) {
        data.Level = 0;
        SaveChanges();
    }
}

void Player::SaveLostLevel(std::int32_t levelId) {
    // Stays until the next loss overwrites it or IncreaseLevel resets it; RecordReplay leaves it
    // alone.
    data.LostLevel = levelId;
    SaveChanges();
}

void Player::SaveChanges() {
    SavingSystem<PlayerData>::SaveJsonGameData(data);
}
