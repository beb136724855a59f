/*
 * Pins the numbers that the easing functions and animation curves must return. Easing is checked
 * against closed-form values at a quarter and a half, then each ease up to InOutBounce is checked
 * at both ends. Curves are evaluated at, between and outside their keys, covering tangents,
 * straight lines, held steps and a curve with no keys.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Ease.h"

using Engine::Ease;

TEST(EaseTest, KnownValuesAtAQuarterHalfAndEnds) {
    struct Case {
        Ease ease;
        float atQuarter;
        float atHalf;
    };
    // The expected values are the formulas worked at t = 0.25 and 0.5: OutQuad gives 1 - 0.75 *
    // 0.75 = 0.4375, and InCirc is 1 - sqrt(1 - t * t) with t * t = 0.0625.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.5f},
        {Ease::InQuad, 0.0625f, 0.25f},
        {Ease::OutQuad, 0.4375f, 0.75f},
        {Ease::InOutQuad, 0.125f, 0.5f},
        {Ease::InCubic, 0.015625f, 0.125f},
        {Ease::OutCubic, 0.578125f, 0.875f},
        {Ease::InOutCubic, 0.0625f, 0.5f},
        {Ease::InCirc, 1 - std::sqrt(1 - 0.0625f), 1 - std::sqrt(0.75f)},
        {Ease::OutCirc, std::sqrt(1 - 0.5625f), std::sqrt(0.75f)},
        {Ease::InOutCirc, (1 - std::sqrt(0.75f)) / 2, 0.5f},
        {Ease::InSine, 1 - std::cos(0.25f * 3.14159265f / 2), 1 - std::cos(0.5f * 3.14159265f / 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Engine::ToString(c.ease));
        EXPECT_NEAR(Engine::Evaluate(c.ease, 0.25f), c.atQuarter, 1e-5f);
        EXPECT_NEAR(Engine::Evaluate(c.ease, 0.5f), c.atHalf, 1e-5f);
    }
    // Walks the enum by number, so an ease added after InOutBounce would not be checked here.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        const auto ease = static_cast<Ease>(e);
        SCOPED_TRACE(Engine::ToString(ease));
        EXPECT_NEAR(Engine::Evaluate(ease, 0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(Engine::Evaluate(ease, 1.0f), 1.0f, 1e-5f);
    }
}

TEST(AnimationCurveTest, HermiteBetweenKeysWithTangents) {
    // A jump: up to 1.2 at 0.6 with a flat top, then down to 1 at 1.
    const Engine::AnimationCurve curve({{0, 0, 0, 2}, {0.6f, 1.2f, 0, 0}, {1, 1, 0, 0}});
    EXPECT_FLOAT_EQ(curve.Evaluate(0), 0);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.6f), 1.2f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 1);
    // At s = 0.5 of the first segment: h10 = 0.125, h01 = 0.5 -> 0.125*0.6*2 + 0.5*1.2.
    EXPECT_NEAR(curve.Evaluate(0.3f), 0.15f + 0.6f, 1e-5f);
    // Second segment, flat tangents: a smooth step from 1.2 to 1.
    EXPECT_NEAR(curve.Evaluate(0.8f), 1.1f, 1e-5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(-1), 0) << "constant before the first key";
    EXPECT_FLOAT_EQ(curve.Evaluate(2), 1) << "and after the last";
}

TEST(AnimationCurveTest, LinearAndSteppedSegments) {
    const auto line = Engine::AnimationCurve::Linear(0, 0, 2, 1);
    EXPECT_NEAR(line.Evaluate(0.5f), 0.25f, 1e-6f);
    Engine::AnimationCurve stepped;
    // Keys are added in reverse time order; 0.9 must still find the key at 0 and hold its value 2,
    // because an infinite tangent makes a step.
    stepped.AddKey({1, 5, INFINITY, INFINITY});
    stepped.AddKey({0, 2, 0, INFINITY});
    EXPECT_FLOAT_EQ(stepped.Evaluate(0.9f), 2);
    EXPECT_FLOAT_EQ(Engine::AnimationCurve().Evaluate(0.5f), 0);
}
