// Bloom on a camera, read back: bright parts spread and dim ones do not, the blur's iterations, the
// pass-through without its shader, switching off without a device, and the working size.

#include "game/effects/custom_bloom.h"

#include "engine/gfx/shader_library.h"
#include "tests/engine/render/render_fixture.h"

namespace {

using engine::Color32;
using gfxtest::Near;

TEST(CustomBloomSize, WorkingTexturesFollowTheScreenAndNeverVanish) {
    struct Case {
        glm::ivec2 screen;
        int downSample;
        glm::ivec2 size;
    };
    const Case cases[] = {
        {{1080, 1920}, 2, {540, 960}},   {{1080, 1920}, 3, {360, 640}},    {{1080, 1920}, 1, {1080, 1920}},
        {{1080, 1920}, 0, {1080, 1920}}, {{1080, 1920}, -4, {1080, 1920}}, {{3, 2}, 8, {1, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CustomBloom::WorkingSize(c.screen, c.downSample), c.size) << c.downSample;
    }
}

TEST(CustomBloomWithoutDevice, SwitchesItselfOffWithAWarning) {
    std::vector<std::string> lines;
    engine::ScopedLogSink sink{[&](engine::LogSeverity, std::string_view line) { lines.emplace_back(line); }};
    engine::Runtime runtime;
    engine::GameObject* object = engine::GameObject::Create("camera");
    object->AddComponent<engine::Camera>();
    auto* bloom = object->AddComponent<CustomBloom>();
    runtime.Step(0.1);
    EXPECT_FALSE(bloom->IsEnable());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("This platform does not support image effects or render textures!"),
              std::string::npos);
}

// The 64 x 64 screen shows world -2..2 (16 pixels per unit): a white 8 x 8 pixel square on pixels
// 12..19 (both ways 28..35 up) and a grey one (0.4, below the threshold) on 44..51, on black.
class CustomBloomTest : public rendertest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        engine::Camera* camera = MakeCamera("camera", nullptr, {0, 0, 0, 1}, 2.0f);
        mBloom = camera->gameObject()->AddComponent<CustomBloom>();
        mSpriteMaterial = std::make_shared<engine::Material>(Assets().Find("Sprites/Default"));
        auto bright =
            MakeSprite("bright", SolidSprite({255, 255, 255, 255}, 8, 8, 16.0f), {-1.0f, 0.0f, 0.0f});
        auto dim = MakeSprite("dim", SolidSprite({102, 102, 102, 255}, 8, 8, 16.0f), {1.0f, 0.0f, 0.0f});
        bright->SetSharedMaterial(mSpriteMaterial);
        dim->SetSharedMaterial(mSpriteMaterial);
    }
    engine::Image Frame() {
        runtime().Step(0.1);
        return Gfx().ReadPixels(nullptr);
    }

    CustomBloom* mBloom = nullptr;
    std::shared_ptr<engine::Material> mSpriteMaterial;
};

TEST_F(CustomBloomTest, ABrightSquareGlowsAndADimOneIsLeftAlone) {
    const engine::Image frame = Frame();
    EXPECT_TRUE(mBloom->IsEnable());
    EXPECT_TRUE(Near(frame.At(16, 32), {255, 255, 255, 255}));
    // Around the bright square the glow reaches far out, fading with distance.
    const int near = frame.At(20, 32).r;
    const int far = frame.At(30, 32).r;
    EXPECT_GT(far, 0);
    EXPECT_GT(near, far);
    EXPECT_GT(frame.At(16, 40).g, 0);
    // The grey square keeps its value and nothing glows beyond it.
    EXPECT_TRUE(Near(frame.At(50, 32), {102, 102, 102, 255}));
    EXPECT_EQ(frame.At(55, 32), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(frame.At(50, 40), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(Gfx().TemporaryTextures().InUseCount(), 0);
}

// A firework's full red is dim by luminance (about 0.3) but as bright a light as white: it glows red.
TEST_F(CustomBloomTest, ASaturatedColourGlowsInItsOwnColour) {
    auto red = MakeSprite("red", SolidSprite({255, 30, 60, 255}, 8, 8, 16.0f), {-1.0f, -1.0f, 0.0f});
    red->SetSharedMaterial(mSpriteMaterial);
    const engine::Image frame = Frame();
    // The square itself is lit a little by its own glow but stays red, not washed out.
    const Color32 centre = frame.At(16, 16);
    EXPECT_EQ(centre.r, 255);
    EXPECT_LT(centre.g, 60);
    EXPECT_LT(centre.b, 90);
    const Color32 glow = frame.At(16, 8);
    EXPECT_GT(glow.r, 0);
    EXPECT_GT(glow.r, glow.g);
    EXPECT_GT(glow.r, glow.b);
}

TEST_F(CustomBloomTest, WithoutBlurIterationsTheBrightPassIsAddedAsItIs) {
    const int blurred = Frame().At(24, 32).r;
    mBloom->iterations = 0;
    const engine::Image frame = Frame();
    EXPECT_GT(blurred, 0);
    EXPECT_EQ(frame.At(24, 32).r, 0);
    // The half-size bright pass, scaled up, still lights the pixel next to the square.
    EXPECT_GT(frame.At(20, 32).r, 0);
}

TEST_F(CustomBloomTest, IntensityAndThresholdShapeTheGlow) {
    const int normal = Frame().At(20, 32).r;
    mBloom->intensity = 3.0f;
    const int strong = Frame().At(20, 32).r;
    mBloom->luminanceThreshold = 1.0f;  // nothing is brighter than white
    const int none = Frame().At(20, 32).r;
    EXPECT_GT(strong, normal);
    EXPECT_EQ(none, 0);
}

TEST_F(CustomBloomTest, WithoutItsShaderFramesPassThroughUnchanged) {
    // Attached to a shader folder without the bloom shader; the scene's sprites keep their material.
    rendering().Attach(&Gfx(), &TestShaders());
    engine::GameObject* object = engine::GameObject::Create("second camera");
    object->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = object->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(2.0f);
    camera->SetDepth(1.0f);
    object->AddComponent<CustomBloom>();
    EXPECT_EQ(CountLines("\"Game/ImageEffect/CustomBloom\" not found"), 1);
    const engine::Image frame = Frame();
    EXPECT_TRUE(Near(frame.At(16, 32), {255, 255, 255, 255}));
    EXPECT_EQ(frame.At(20, 32), (Color32{0, 0, 0, 255}));
}

}  // namespace
