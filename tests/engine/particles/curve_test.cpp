/*
 * Checks how particle curves and colour gradients turn a time into a value, and how their min-max
 * forms choose between alternatives. Evaluate on those forms takes the time first and then a blend
 * factor, and each mode uses one, both or neither of them. The expected numbers are small enough
 * to work out by hand.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/particles/gradient.h"
#include "engine/particles/min_max_curve.h"

namespace {

TEST(ParticleCurve, InterpolatesBetweenKeysAndHoldsOutside) {
    const engine::ParticleCurve curve{{1.0f, 4.0f}, {0.0f, 0.0f}, {0.5f, 2.0f}};  // unsorted on purpose
    ASSERT_EQ(curve.keyCount(), 3);
    // The key given last is now the middle one, because keys are kept in order of time.
    EXPECT_FLOAT_EQ(curve.key(1).time, 0.5f);
    const struct {
        float time;
        float value;
    } cases[] = {{-1.0f, 0.0f}, {0.0f, 0.0f}, {0.25f, 1.0f}, {0.5f, 2.0f},
                 {0.75f, 3.0f}, {1.0f, 4.0f}, {3.0f, 4.0f}};
    // Time 0.25 lies halfway between the keys at 0 and 0.5 and gives 1; -1 and 3 lie outside and
    // take the value of the nearest end key.
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(curve.Evaluate(c.time), c.value) << "at " << c.time;
    }
    EXPECT_FLOAT_EQ(engine::ParticleCurve{}.Evaluate(0.5f), 0.0f);
}

TEST(ParticleCurve, AFullCurveRefusesMoreKeys) {
    engine::ScopedLogSink quiet([](engine::LogSeverity, std::string_view) {});
    engine::ParticleCurve curve;
    for (int i = 0; i < engine::ParticleCurve::kMaxKeys; ++i) {
        EXPECT_TRUE(curve.AddKey(static_cast<float>(i), 1.0f));
    }
    EXPECT_FALSE(curve.AddKey(0.5f, 9.0f));
    // Every accepted key has the value 1, so any trace of the refused 9 would show here.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 1.0f);
}

TEST(MinMaxCurve, EachModeEvaluatesAsItsNameSays) {
    const engine::ParticleCurve up = engine::ParticleCurve::Linear(0.0f, 1.0f);
    const engine::ParticleCurve down = engine::ParticleCurve::Linear(1.0f, 0.0f);
    // The pair 1 and 5 at blend 0.25 gives 2. In the last row the curves give 0.25 and 0.75 at
    // time 0.25, their midpoint is 0.5, and the multiplier 2 makes it 1. constant() is the upper
    // value of a pair, or the multiplier of a curve.
    const struct {
        engine::MinMaxCurve value;
        float time;
        float lerp;
        float expected;
        float constant;
    } cases[] = {
        {engine::MinMaxCurve(3.0f), 0.9f, 0.1f, 3.0f, 3.0f},
        {engine::MinMaxCurve(1.0f, 5.0f), 0.9f, 0.25f, 2.0f, 5.0f},
        {engine::MinMaxCurve(2.0f, up), 0.25f, 0.9f, 0.5f, 2.0f},
        {engine::MinMaxCurve(2.0f, up, down), 0.25f, 0.5f, 1.0f, 2.0f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(c.value.Evaluate(c.time, c.lerp), c.expected);
        EXPECT_FLOAT_EQ(c.value.constant(), c.constant);
    }
    engine::MinMaxCurve setting(0.5f, 1.5f);
    setting = 2.0f;
    EXPECT_EQ(setting.mode, engine::CurveMode::Constant) << "a constant replaces a random pair";
    EXPECT_FLOAT_EQ(setting.Evaluate(0.0f, 0.0f), 2.0f);
}

TEST(Gradient, BlendsAndFixedModesAndMissingKeys) {
    engine::Gradient blend({{{1, 0, 0, 1}, 0.0f}, {{0, 1, 0, 1}, 0.5f}, {{0, 0, 1, 1}, 1.0f}},
                           {{0.0f, 0.0f}, {1.0f, 1.0f}});
    // Colour and alpha have separate keys: red and green are halfway at 0.25, while alpha, running
    // from 0 to 1 over the full range, is 0.25.
    EXPECT_EQ(blend.Evaluate(0.25f), engine::Color(0.5f, 0.5f, 0.0f, 0.25f));
    EXPECT_EQ(blend.Evaluate(-1.0f), engine::Color(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(blend.Evaluate(2.0f), engine::Color(0.0f, 0.0f, 1.0f, 1.0f));

    engine::Gradient fixed = blend;
    fixed.SetMode(engine::GradientMode::Fixed);
    // In fixed mode a key holds until the next one's time, so red lasts up to 0.5 and alpha stays
    // 0.
    EXPECT_EQ(fixed.Evaluate(0.49f), engine::Color(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(fixed.Evaluate(0.5f), engine::Color(0.0f, 1.0f, 0.0f, 0.0f));

    EXPECT_EQ(engine::Gradient{}.Evaluate(0.3f), engine::Color(1.0f));
    EXPECT_EQ(engine::Gradient::Solid({0.2f, 0.4f, 0.6f, 0.8f}).Evaluate(0.9f),
              engine::Color(0.2f, 0.4f, 0.6f, 0.8f));
}

TEST(MinMaxGradient, EachModePicksItsColour) {
    const engine::Color red(1, 0, 0, 1);
    const engine::Color blue(0, 0, 1, 1);
    // There are no alpha keys here, and the blended result below has alpha 1.
    const engine::Gradient redToBlue({{red, 0.0f}, {blue, 1.0f}}, {});
    EXPECT_EQ(engine::MinMaxGradient(red).Evaluate(0.7f, 0.7f), red);
    EXPECT_EQ(engine::MinMaxGradient(red, blue).Evaluate(0.0f, 0.25f),
              engine::Color(0.75f, 0.0f, 0.25f, 1.0f));
    EXPECT_EQ(engine::MinMaxGradient(redToBlue).Evaluate(0.5f, 0.0f), engine::Color(0.5f, 0.0f, 0.5f, 1.0f));
    // RandomColor reads the gradient at the blend factor instead of the time: time 0 would give
    // red, factor 1 gives blue.
    EXPECT_EQ(engine::MinMaxGradient::RandomColor(redToBlue).Evaluate(0.0f, 1.0f), blue);
}

}  // namespace
