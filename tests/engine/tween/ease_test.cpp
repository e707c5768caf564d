/*
 * Checks the easing functions against a table of midpoint values, and the keyframe curves against
 * values worked out by hand. Every ease in the table is also sent through its name and back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/tween/animation_curve.h"
#include "engine/tween/ease.h"

namespace {

using engine::Ease;

struct EaseCase {
    Ease ease;
    float half;  // value at 0.5; every ease is 0 at 0 and 1 at 1
};

// Reference values of the standard equations (overshoot 1.70158, elastic period 0.3).
constexpr EaseCase kCases[] = {
    {Ease::Linear, 0.5f},       {Ease::InSine, 0.2928932f},    {Ease::OutSine, 0.7071068f},
    {Ease::InOutSine, 0.5f},    {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
    {Ease::InOutQuad, 0.5f},    {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},
    {Ease::InOutCubic, 0.5f},   {Ease::InQuart, 0.0625f},      {Ease::OutQuart, 0.9375f},
    {Ease::InOutQuart, 0.5f},   {Ease::InQuint, 0.03125f},     {Ease::OutQuint, 0.96875f},
    {Ease::InOutQuint, 0.5f},   {Ease::InExpo, 0.03125f},      {Ease::OutExpo, 0.96875f},
    {Ease::InOutExpo, 0.5f},    {Ease::InCirc, 0.1339746f},    {Ease::OutCirc, 0.8660254f},
    {Ease::InOutCirc, 0.5f},    {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
    {Ease::InOutElastic, 0.5f}, {Ease::InBack, -0.0876975f},   {Ease::OutBack, 1.0876975f},
    {Ease::InOutBack, 0.5f},    {Ease::InBounce, 0.234375f},   {Ease::OutBounce, 0.765625f},
    {Ease::InOutBounce, 0.5f},
};

TEST(Ease, KeyPointsOfEveryEase) {
    for (const EaseCase& c : kCases) {
        // Names the ease in each failure message, since the checks in the loop look the same for
        // all of them.
        SCOPED_TRACE(std::string(engine::EaseName(c.ease)));
        EXPECT_NEAR(engine::Evaluate(c.ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(engine::Evaluate(c.ease, 0.5f), c.half, 1e-5f);
        EXPECT_NEAR(engine::Evaluate(c.ease, 1.0f), 1.0f, 1e-6f);
        EXPECT_EQ(engine::EaseFromName(engine::EaseName(c.ease)), c.ease);
    }
}

TEST(Ease, InOutHalvesAreSymmetric) {
    for (Ease e : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutBack, Ease::InOutBounce,
                   Ease::InOutElastic, Ease::InOutExpo, Ease::InOutCirc}) {
        for (float t : {0.1f, 0.25f, 0.4f}) {
            // The second half mirrors the first around the point 0.5, 0.5. For InOutQuad, 0.125 at
            // a quarter pairs with 0.875 at three quarters.
            EXPECT_NEAR(engine::Evaluate(e, t) + engine::Evaluate(e, 1.0f - t), 1.0f, 1e-5f)
                << engine::EaseName(e) << " at " << t;
        }
    }
}

TEST(Ease, OutOfRangeAndUnknownInput) {
    // Progress is clamped before the ends, so even an overshooting ease returns exactly 0 or 1
    // outside the range.
    EXPECT_EQ(engine::Evaluate(Ease::OutBack, -2.0f), 0.0f);
    EXPECT_EQ(engine::Evaluate(Ease::OutBack, 3.0f), 1.0f);
    EXPECT_EQ(engine::Evaluate(Ease::InQuad, std::numeric_limits<float>::quiet_NaN()), 0.0f);
    // Names are matched with their case, and an unknown name gives an empty optional, not a
    // default ease.
    EXPECT_FALSE(engine::EaseFromName("outback").has_value());
    EXPECT_FALSE(engine::EaseFromName("").has_value());
}

TEST(AnimationCurve, HermiteSegmentsThroughKeys) {
    // Flat ends: the classic S; value 0.5 in the middle, 0.15625 at a quarter (3s^2 - 2s^3).
    const auto s = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(s.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(s.Evaluate(0.25f), 0.15625f);
    // Runs from value 2 at time 0 to value 6 at time 2, a slope of 2, so time 0.5 gives 3.
    const auto line = engine::AnimationCurve::Linear(0.0f, 2.0f, 2.0f, 6.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 3.0f);
    // Outside the keys the end values hold; steep tangents overshoot and are not clamped.
    EXPECT_FLOAT_EQ(line.Evaluate(-1.0f), 2.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(9.0f), 6.0f);
    // The last key is entered with a slope of -4, so the curve has to come down to 1 from above.
    // At 0.9 it is 0.972 from the values plus 0.324 from the tangent, about 1.296.
    const engine::AnimationCurve overshoot({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, -4.0f, 0.0f}});
    EXPECT_GT(overshoot.Evaluate(0.9f), 1.0f);
}

TEST(AnimationCurve, KeysSortStepsAndEdgeCases) {
    // A curve without keys evaluates to 0, and one with a single key holds that value at any time.
    EXPECT_EQ(engine::AnimationCurve().Evaluate(0.3f), 0.0f);
    EXPECT_EQ(engine::AnimationCurve({{0.5f, 7.0f, 0, 0}}).Evaluate(100.0f), 7.0f);
    const float inf = std::numeric_limits<float>::infinity();
    // The keys are given in reverse order to show that they are sorted by time. The infinite
    // outgoing tangent of the key at 0 turns the segment into a step.
    engine::AnimationCurve curve({{1.0f, 10.0f, 0, 0}, {0.0f, 0.0f, 0, inf}});
    ASSERT_EQ(curve.length(), 2u);
    EXPECT_EQ(curve.keys().front().time, 0.0f);
    EXPECT_EQ(curve.Evaluate(0.99f), 0.0f);  // a step holds the left value
    EXPECT_EQ(curve.Evaluate(1.0f), 10.0f);
    curve.AddKey({1.0f, 20.0f, 0, 0});  // the same time again: the later key wins
    EXPECT_EQ(curve.length(), 2u);
    EXPECT_EQ(curve.Evaluate(1.0f), 20.0f);
}

}  // namespace
