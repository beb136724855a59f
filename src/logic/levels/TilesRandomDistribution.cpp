/*
 * Draws tile ids at random in proportion to their weights. The constructor turns the input into
 * entries of id and positive weight plus the size of the draw range, falling back to equal weights
 * or scaling down where needed. A draw takes one number from that range, and ValueAt walks the
 * entries to find the id it lands on. Entries and sum must be changed together, since the walk
 * relies on both.
 */
#include "logic/levels/TilesRandomDistribution.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "platform/services/TextFormat.h"

namespace {

std::string Describe(const std::vector<std::int32_t>& values) {
    std::string text;
    for (std::int32_t value : values) {
        text += text.empty() ? "" : ", ";
        text += std::to_string(value);
    }
    return text;
}

}  // namespace

TilesRandomDistribution::TilesRandomDistribution(const std::vector<std::int32_t>& input) {
    constexpr std::int64_t maxSum = std::numeric_limits<std::int32_t>::max();
    // 64 bits wide, so adding many large 32-bit weights does not overflow before the range check
    // below.
    std::int64_t total = 0;
    for (size_t i = 0; i < input.size(); ++i) {
        if (input[i] > 0) {
            data.emplace_back(static_cast<std::int32_t>(i), input[i]);
        }
        // The sum counts every value, the zero and negative ones included.
        total += input[i];
    }

    if (input.empty()) {
        Log::Error("Spawn distribution is empty; every new tile gets id 0");
        return;
    }
    if (data.empty() || total <= 0) {
        Log::Error(Platform::Format(
            "Spawn distribution [{0}] has no usable weight; the {1} tile ids get equal weights",
            Describe(input), input.size()));
        // Entries may exist here when negative values outweigh them, so they are cleared before
        // each id gets weight 1.
        data.clear();
        for (size_t i = 0; i < input.size(); ++i) {
            data.emplace_back(static_cast<std::int32_t>(i), 1);
        }
        sum = static_cast<std::int32_t>(input.size());
        return;
    }
    if (total > maxSum) {
        // Scale every weight down so the draw range fits the random source; proportions stay.
        const std::int64_t divisor = total / (maxSum / 2) + 1;
        Log::Error(Platform::Format(
            "Spawn distribution [{0}] sums beyond the draw range; the weights are divided by {1}",
            Describe(input), divisor));
        total = 0;
        for (auto& entry : data) {
            // Integer division would turn a weight below the divisor into 0 and make its id
            // impossible to draw, so it is kept at 1. Two weights of 2000000000 give a total of
            // 4000000000 and a divisor of 4: each becomes 500000000, and the new sum is
            // 1000000000.
            const std::int64_t scaled = entry.Probability() / divisor;
            entry = RandomDistributionData(entry.Value(), static_cast<std::int32_t>(scaled > 0 ? scaled : 1));
        }
        // Added up again from the input with the same rounding as the entries, because dividing
        // the old total would not account for the weights raised to 1.
        for (std::int32_t value : input) {
            total += value > 0 ? std::max<std::int64_t>(value / divisor, 1) : value / divisor;
        }
        // Keeps the draw range from being empty when scaled negative values cancel the positive
        // ones.
        if (total <= 0) {
            total = 1;
        }
    }
    sum = static_cast<std::int32_t>(total);
}

std::int32_t TilesRandomDistribution::GetNextRandomValue(RandomSource& random) const {
    if (data.empty()) {
        return 0;
    }
    return ValueAt(random.Range(0, sum));
}

std::int32_t TilesRandomDistribution::GetNextRandomValue() const {
    return GetNextRandomValue(Random::Game());
}

// Each entry covers as many consecutive draws as its weight. With weights {2, 0, 3} the entries
// are id 0 with 2 and id 2 with 3: draws 0 and 1 give id 0, and draw 3 becomes 1 after subtracting
// 2, which is below 3, so it gives id 2.
std::int32_t TilesRandomDistribution::ValueAt(std::int32_t draw) const {
    if (data.empty()) {
        return 0;
    }
    std::int32_t a = draw;
    for (const auto& entry : data) {
        if (a < entry.Probability()) {
            return entry.Value();
        }
        a -= entry.Probability();
    }
    // Reached by a draw at or beyond the combined weight of the entries.
    return data.front().Value();
}
