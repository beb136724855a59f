/*
 * Checks that callbacks waiting on one clock can be put on another, set to the same time, and
 * still run when due and in their old order.
 */
#include "platform/services/Clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Clock, CallbacksPutBackAtTheirTimingRunInTheirOldOrderAndAJumpLandsExactly) {
    Platform::Clock original;
    std::vector<std::string> order;
    // Time leaves zero first, so due times are rounded sums; the expected values repeat the
    // additions to compare equal.
    original.BeginFrame(0.1);
    const auto a = original.Schedule(0.2, [] {});
    const auto b = original.Schedule(0.2, [] {});  // due with a: runs after it
    const auto c = original.Schedule(0.05, [] {});

    // A copy of the run: the same time, then the three put back in scheduling order.
    Platform::Clock copy;
    copy.SetNow(original.Time(), original.FrameCount(), original.DeltaTime());
    for (const auto& [id, name] : {std::pair{a, "a"}, std::pair{b, "b"}, std::pair{c, "c"}}) {
        copy.ScheduleAt(*original.TimingOf(id),
                        [&order, name = std::string(name)] { order.push_back(name); });
    }
    EXPECT_FALSE(original.TimingOf(12345));
    EXPECT_DOUBLE_EQ(*copy.NextDue(), 0.1 + 0.05);

    std::vector<double> times;
    // Two jumps run three callbacks, because a and b share a due time and one AdvanceTo runs both.
    while (const auto due = copy.NextDue()) {
        copy.AdvanceTo(*due);
        times.push_back(copy.Time());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(times, (std::vector<double>{0.1 + 0.05, 0.1 + 0.2}));
    EXPECT_FALSE(copy.NextDue());
}

}  // namespace
