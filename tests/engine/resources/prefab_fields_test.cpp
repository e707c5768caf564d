/*
 * Checks how single JSON values are turned into component field values, without building a prefab.
 * Each test parses a small JSON text and passes it to the FieldCodec of the target type, which
 * returns whether it took the value and reports details through a FieldContext. The Context here
 * collects warnings and resolves no references, so only plain values can be read with it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/resources/prefab_fields.h"

namespace {

// A context for reading values outside a prefab: warnings are collected, references refused.
class Context final : public engine::FieldContext {
public:
    std::vector<std::string> warnings;
    void Warn(std::string_view message) override { warnings.emplace_back(message); }
    engine::Resources* resources() override { return nullptr; }
    void Refer(const std::string&, engine::ReferencePick, std::function<void(engine::Object*)>) override {}
};

// Uses a new Context for each call and drops its warnings; a test that needs them has to call the
// codec itself, as the array test does.
template <class V>
bool Read(const char* json, V& out) {
    Context context;
    return engine::FieldCodec<V>::Read(nlohmann::json::parse(json), out, context);
}

TEST(PrefabFields, NumbersMustFitTheirField) {
    struct Case {
        const char* json;
        bool ok;
    };
    // 2147483648 is one more than a 32-bit int can hold. Strings and booleans are refused rather
    // than converted.
    for (const Case& c : {Case{"3", true}, Case{"-3", true}, Case{"3.5", false}, Case{"1e30", false},
                          Case{"2147483648", false}, Case{"\"3\"", false}, Case{"true", false}}) {
        int value = 42;
        EXPECT_EQ(Read(c.json, value), c.ok) << c.json;
        if (!c.ok) {
            // A refused value must leave the field as it was, which is how a component keeps its
            // default.
            EXPECT_EQ(value, 42) << c.json;
        }
    }
    std::uint8_t small = 0;
    EXPECT_TRUE(Read("255", small));
    EXPECT_FALSE(Read("256", small));
    EXPECT_FALSE(Read("-1", small));
    std::int64_t big = 0;
    // This is 2^63, one past the largest int64. The parser holds it as an unsigned number, so a
    // plain cast would wrap to a negative value.
    EXPECT_FALSE(Read("9223372036854775808", big));
    float f = 0.0f;
    EXPECT_TRUE(Read("0.25", f));
    EXPECT_EQ(f, 0.25f);
}

TEST(PrefabFields, VectorsColoursAndRotations) {
    glm::vec3 v;
    // A missing third component is read as 0, but a fourth one is an error.
    EXPECT_TRUE(Read("[1, 2]", v));
    EXPECT_EQ(v, glm::vec3(1, 2, 0));
    EXPECT_FALSE(Read("[1, \"2\", 3]", v));
    EXPECT_FALSE(Read("[1, 2, 3, 4]", v));
    glm::vec4 colour;
    EXPECT_TRUE(Read("\"#3366FF\"", colour));
    // 0x66 is 102, and 102/255 = 0.4. Six digits carry no alpha, so it becomes 1.
    EXPECT_NEAR(colour.g, 0.4f, 1e-6f);
    EXPECT_EQ(colour.a, 1.0f);
    for (const char* bad : {"\"#36F\"", "\"#GG0000\"", "\"336699\""}) {
        EXPECT_FALSE(Read(bad, colour)) << bad;
    }
    glm::quat q;
    // A bare number is a rotation about z in degrees.
    EXPECT_TRUE(Read("90", q));
    EXPECT_NEAR(engine::Transform::QuatToEuler(q).z, 90.0f, 1e-3f);
    EXPECT_TRUE(Read("[0, 0, 0, 2]", q));  // normalised
    EXPECT_NEAR(q.w, 1.0f, 1e-6f);
    // A quaternion of length zero cannot be normalised, so it is refused.
    EXPECT_FALSE(Read("[0, 0, 0, 0]", q));
}

TEST(PrefabFields, CurvesEasesAndArrays) {
    engine::AnimationCurve curve;
    EXPECT_TRUE(Read(R"([[0, 0, 0, "step"], {"time": 1, "value": 5}])", curve));
    // The "step" key holds its value until the next key; a straight line would give 2.5 here.
    EXPECT_EQ(curve.Evaluate(0.5f), 0.0f);
    EXPECT_EQ(curve.Evaluate(1.0f), 5.0f);
    EXPECT_FALSE(Read("[[0]]", curve));
    engine::Ease ease = engine::Ease::Linear;
    EXPECT_TRUE(Read("\"InOutSine\"", ease));
    EXPECT_EQ(ease, engine::Ease::InOutSine);
    EXPECT_FALSE(Read("\"Sideways\"", ease));
    std::vector<float> values;
    Context context;
    // A bad element does not fail the array: it leaves a zero in its place, so the later elements
    // keep their index, and one warning names the position.
    EXPECT_TRUE(engine::FieldCodec<std::vector<float>>::Read(nlohmann::json::parse("[1, \"x\", 3]"), values,
                                                             context));
    EXPECT_EQ(values, (std::vector<float>{1, 0, 3}));
    ASSERT_EQ(context.warnings.size(), 1u);
    EXPECT_NE(context.warnings[0].find("element 1"), std::string::npos);
}

}  // namespace
