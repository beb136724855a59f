/*
 * Reads a designed difficulty curve from JSON and holds measured pass rates against it. Read loads
 * the file and passes its text to Parse, which gives up at the first bad entry, so a caller gets a
 * whole curve or none. Parse stores a band only for levels that set an end themselves; BandFor
 * works out the others from the tolerance when asked. CheckCurve then compares each row's interval
 * with the band and the floors that apply to it.
 */
#include "DesignedCurve.h"

#include <algorithm>
#include <cstdio>

#include "platform/services/FileStore.h"
#include "platform/services/Json.h"

namespace Sim {

namespace {

// A missing key, a value that is no number and one out of range all fail with the same message,
// leaving `out` untouched. Callers with an optional key must look for it first.
bool ReadRate(const Platform::Json::Value& object, const char* key, double& out, std::string* error,
              const std::string& where) {
    const Platform::Json::Value* value = Platform::Json::Find(object, key);
    // The order matters: the pointer is tested before it is used, and the type before the value is
    // compared with numbers.
    if (!value || !value->is_number() || *value < 0.0 || *value > 1.0) {
        *error = where + ": \"" + key + "\" must be a number from 0 to 1";
        return false;
    }
    out = value->get<double>();
    return true;
}

std::string Percent(double rate) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f %%", rate * 100.0);
    return text;
}

}  // namespace

// Nothing means that the curve does not list the level, which is different from a designed rate of
// 0.
std::optional<double> DesignedCurve::DesignedFor(int levelId) const {
    const auto it = Pass.find(levelId);
    return it == Pass.end() ? std::nullopt : std::optional<double>(it->second);
}

std::optional<Interval> DesignedCurve::BandFor(int levelId) const {
    const std::optional<double> designed = DesignedFor(levelId);
    if (!designed) {
        return std::nullopt;
    }
    // Clamped to real rates: 0.99 with a tolerance of 0.06 gives 0.93 to 1, not 1.05.
    Interval band{std::max(0.0, *designed - Tolerance), std::min(1.0, *designed + Tolerance)};
    // A stored band replaces both ends, since Parse has already filled in the end that the level
    // left out.
    if (const auto own = Bands.find(levelId); own != Bands.end()) {
        band = own->second;
    }
    return band;
}

// `error` is written without a test, so it must not be null.
std::optional<DesignedCurve> DesignedCurve::Parse(const std::string& text, std::string* error) {
    std::string reason;
    const std::optional<Platform::Json::Value> json = Platform::Json::Parse(text, &reason);
    if (!json || !json->is_object()) {
        *error = json ? "not a JSON object" : "not JSON: " + reason;
        return std::nullopt;
    }
    DesignedCurve curve;
    Platform::Json::ReadString(*json, "player", curve.Player);
    Platform::Json::ReadString(*json, "rules", curve.Rules);
    // Without the key the default tolerance stays, while a bad value fails the parse. This has to
    // come before the levels, whose bands are built from the tolerance.
    if (Platform::Json::Find(*json, "tolerance") &&
        !ReadRate(*json, "tolerance", curve.Tolerance, error, "the curve")) {
        return std::nullopt;
    }
    if (const auto* floors = Platform::Json::Find(*json, "floors"); floors && floors->is_array()) {
        for (const auto& entry : *floors) {
            Floor floor;
            if (!Platform::Json::ReadString(entry, "player", floor.Player) ||
                !Platform::Json::ReadString(entry, "rules", floor.Rules)) {
                *error = "a floor needs \"player\", \"rules\" and \"pass\"";
                return std::nullopt;
            }
            // The player's name has been read by now, so the message can say which floor is wrong.
            if (!ReadRate(entry, "pass", floor.Pass, error, "the floor of " + floor.Player)) {
                return std::nullopt;
            }
            curve.Floors.push_back(floor);
        }
    }
    if (const auto* chapters = Platform::Json::Find(*json, "chapters"); chapters && chapters->is_array()) {
        for (const auto& entry : *chapters) {
            Chapter chapter;
            if (!Platform::Json::ReadString(entry, "name", chapter.Name) ||
                !Platform::Json::ReadInt(entry, "first", chapter.First) ||
                !Platform::Json::ReadInt(entry, "last", chapter.Last) || chapter.Last < chapter.First) {
                *error = "a chapter needs \"name\", \"first\" and \"last\" (level ids, first <= last)";
                return std::nullopt;
            }
            curve.Chapters.push_back(chapter);
        }
    }
    // Unlike the floors and chapters, this list is required, though it may be empty.
    const auto* levels = Platform::Json::Find(*json, "levels");
    if (!levels || !levels->is_array()) {
        *error = "no \"levels\" list";
        return std::nullopt;
    }
    for (const auto& entry : *levels) {
        std::int32_t id = 0;
        double pass = 0.0;
        if (!Platform::Json::ReadInt(entry, "Lvl", id)) {
            *error = "a level entry needs \"Lvl\"";
            return std::nullopt;
        }
        const std::string where = "level " + std::to_string(id);
        if (!ReadRate(entry, "pass", pass, error, where)) {
            return std::nullopt;
        }
        // Starts from the tolerance band, then lets the level's own ends overwrite it: a pass of
        // 0.99 with "low" 0.97 turns 0.93 to 1 into 0.97 to 1.
        Interval band{std::max(0.0, pass - curve.Tolerance), std::min(1.0, pass + curve.Tolerance)};
        const bool low = Platform::Json::Find(entry, "low") != nullptr;
        const bool high = Platform::Json::Find(entry, "high") != nullptr;
        if ((low && !ReadRate(entry, "low", band.Low, error, where)) ||
            (high && !ReadRate(entry, "high", band.High, error, where))) {
            return std::nullopt;
        }
        // Only an end set by the level can fail this, such as "low" 0.995 for a pass of 0.99; the
        // tolerance ends always enclose the rate.
        if (band.Low > pass || band.High < pass) {
            *error = where + ": the band must hold the designed rate";
            return std::nullopt;
        }
        curve.Pass[id] = pass;
        if (low || high) {
            curve.Bands[id] = band;
        }
    }
    return curve;
}

std::optional<DesignedCurve> DesignedCurve::Read(const std::filesystem::path& file, std::string* error) {
    std::string reason;
    const auto text = Platform::FileStore::ReadAll(file, &reason);
    if (!text) {
        *error = "cannot read " + file.string() + ": " + reason;
        return std::nullopt;
    }
    // Parse knows nothing of the file, so its reason goes to a local string and gets the file name
    // put in front.
    auto curve = Parse(*text, &reason);
    if (!curve) {
        *error = file.string() + ": " + reason;
    }
    return curve;
}

std::vector<std::string> CheckCurve(const DesignedCurve& curve, const std::vector<LevelStats>& rows) {
    std::vector<std::string> findings;
    for (const LevelStats& row : rows) {
        const int id = row.Info->Id;
        const std::string who = "level " + std::to_string(id) + " (" + row.Player + ", " + row.Rules + "): ";
        const std::string measured =
            Percent(row.PassRate) + " [" + Percent(row.Pass.Low) + ", " + Percent(row.Pass.High) + "]";
        // Rows of other players or rules skip the band and are held against the floors alone.
        if (row.Player == curve.Player && row.Rules == curve.Rules) {
            if (const auto band = curve.BandFor(id)) {
                // The whole interval must lie outside. With a band of 81 % to 93 %, a measured 70
                // % to 80 % is reported, but 75 % to 82 % is not, as chance could explain it.
                if (row.Pass.High < band->Low) {
                    findings.push_back(who + measured + " is below its band " + Percent(band->Low) + " to " +
                                       Percent(band->High));
                } else if (row.Pass.Low > band->High) {
                    findings.push_back(who + measured + " is above its band " + Percent(band->Low) + " to " +
                                       Percent(band->High));
                }
            }
        }
        for (const DesignedCurve::Floor& floor : curve.Floors) {
            if (floor.Player != row.Player || floor.Rules != row.Rules) {
                continue;
            }
            // No interval can end below 0, so a floor of 0 looks at the wins instead. For a floor
            // of 0.6, an interval reaching 0.62 passes even if the measured rate is lower.
            if (floor.Pass <= 0.0 ? row.Wins == 0 : row.Pass.High < floor.Pass) {
                findings.push_back(
                    who + measured +
                    (floor.Pass <= 0.0 ? " was never won" : " is below its floor " + Percent(floor.Pass)));
            }
        }
    }
    return findings;
}

}  // namespace Sim
