// The water reflection: its matrices (without a device), and the mirrored draw read back: what is above
// the water shows mirrored, what is below is clipped, once or every frame, per camera, blurred or not.

#include "game/effects/water_plane.h"

#include "engine/gfx/material.h"
#include "engine/gfx/projection.h"
#include "engine/gfx/shader_library.h"
#include "tests/engine/render/render_fixture.h"

#include <glm/gtc/matrix_transform.hpp>

namespace {

using engine::Color32;
using gfxtest::Near;

bool NearMatrix(const glm::mat4& a, const glm::mat4& b) {
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            if (std::abs(a[c][r] - b[c][r]) > 1e-5f) {
                return false;
            }
        }
    }
    return true;
}

TEST(WaterPlaneMatrices, TheMirrorReflectsThroughThePlaneAndUndoesItself) {
    const glm::mat4 flat = WaterPlane::BuildMirrorReflectMatrix({0.0f, 1.0f, 0.0f, -2.0f});  // y = 2
    EXPECT_EQ(glm::vec3(flat * glm::vec4(1.0f, 5.0f, 3.0f, 1.0f)), glm::vec3(1.0f, -1.0f, 3.0f));
    EXPECT_EQ(glm::vec3(flat * glm::vec4(4.0f, 2.0f, -7.0f, 1.0f)), glm::vec3(4.0f, 2.0f, -7.0f));
    const glm::vec3 n = glm::normalize(glm::vec3(1.0f, 2.0f, -0.5f));
    const glm::mat4 tilted = WaterPlane::BuildMirrorReflectMatrix({n, 0.7f});
    EXPECT_TRUE(NearMatrix(tilted * tilted, glm::mat4(1.0f)));
    EXPECT_NEAR(glm::determinant(tilted), -1.0f, 1e-5f);
    const glm::vec3 onPlane = -0.7f * n;
    EXPECT_TRUE(glm::all(
        glm::lessThan(glm::abs(glm::vec3(tilted * glm::vec4(onPlane, 1.0f)) - onPlane), glm::vec3(1e-5f))));
}

TEST(WaterPlaneMatrices, TheObliqueNearPlaneClipsBelowItAndKeepsTheRest) {
    struct Case {
        const char* what;
        glm::mat4 projection;
        glm::vec4 plane;  // in view space
    };
    const Case cases[] = {
        {"perspective, level plane",
         engine::PerspectiveProjection(60.0f, 0.5625f, 0.3f, 1000.0f),
         {0.0f, 1.0f, 0.0f, 2.0f}},
        {"perspective, tilted plane",
         engine::PerspectiveProjection(50.0f, 1.5f, 0.1f, 100.0f),
         {glm::normalize(glm::vec3(0.2f, 1.0f, -0.3f)), 1.5f}},
        {"orthographic (the 2-D game camera)",
         engine::OrthographicProjection(9.6f, 0.5625f, 0.3f, 1000.0f),
         {0.0f, -1.0f, 0.0f, -3.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const glm::mat4 oblique = WaterPlane::BuildObliqueProjectionMatrix(c.projection, c.plane);
        const glm::vec3 normal(c.plane);
        // A point on the plane in front of the camera, one above it and one below it.
        const glm::vec3 onPlane =
            glm::vec3(0.0f, 0.0f, -20.0f) - normal * (glm::dot(normal, glm::vec3(0, 0, -20)) + c.plane.w);
        const auto ndcZ = [&](const glm::vec3& p) {
            const glm::vec4 clip = oblique * glm::vec4(p, 1.0f);
            return clip.z / clip.w;
        };
        EXPECT_NEAR(ndcZ(onPlane), -1.0f, 1e-3f);
        EXPECT_LT(ndcZ(onPlane - normal * 0.5f), -1.0f);
        const float above = ndcZ(onPlane + normal * 0.5f);
        EXPECT_GT(above, -1.0f);
        EXPECT_LE(above, 1.0f);
        // Only depth changes: the picture stays where the original projection puts it.
        const glm::vec4 original = c.projection * glm::vec4(onPlane, 1.0f);
        const glm::vec4 changed = oblique * glm::vec4(onPlane, 1.0f);
        EXPECT_NEAR(original.x / original.w, changed.x / changed.w, 1e-4f);
        EXPECT_NEAR(original.y / original.w, changed.y / changed.w, 1e-4f);
    }
}

TEST(WaterPlaneMatrices, TheCameraSpacePlaneIsTheOffsetPlaneSeenFromTheCamera) {
    engine::Runtime runtime;
    engine::GameObject* cameraObject = engine::GameObject::Create("camera");
    cameraObject->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    auto* water = engine::GameObject::Create("water")->AddComponent<WaterPlane>();
    water->clipPlaneOffset = 0.5f;
    const glm::vec4 plane = water->CameraSpacePlane(*camera, {3.0f, -2.0f, 0.0f}, {0.0f, 2.0f, 0.0f}, 1.0f);
    // The world plane y = -1.5, facing up; in view space (camera at z = -10) still y = -1.5, facing up.
    EXPECT_NEAR(plane.x, 0.0f, 1e-6f);
    EXPECT_NEAR(plane.y, 1.0f, 1e-6f);
    EXPECT_NEAR(plane.w, 1.5f, 1e-6f);
    EXPECT_NEAR(water->CameraSpacePlane(*camera, {3.0f, -2.0f, 0.0f}, {0.0f, 2.0f, 0.0f}, -1.0f).y, -1.0f,
                1e-6f);
}

// A 32 x 32 view of world -2..2 with the water's surface at y = 0 covering the lower half; a red quad
// above the water (y 0.5..1.5) drawn with back faces culled, a green one below it (y -1.5..-0.5).
class WaterPlaneTest : public rendertest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        mScreen = Target(32, 32);
        mCamera = MakeCamera("camera", mScreen, {0, 0, 0, 1}, 2.0f);
        mCulled = std::make_shared<engine::Material>(TestShaders().Find("Test/CullBack"));
        mSprite = std::make_shared<engine::Material>(Assets().Find("Sprites/Default"));
        auto white = SolidSprite({255, 255, 255, 255}, 8, 8, 8.0f);
        mRed = MakeSprite("red", white, {0.0f, 1.0f, 0.0f});
        mRed->SetColor({1, 0, 0, 1});
        mRed->SetSharedMaterial(mCulled);
        mGreen = MakeSprite("green", white, {0.0f, -1.0f, 0.0f});
        mGreen->SetColor({0, 1, 0, 1});
        mGreen->SetSharedMaterial(mSprite);
        // The water: a dark quad of 4 x 2 units hanging from its pivot on the surface.
        mWaterRenderer = MakeSprite("water", SolidSprite({0, 0, 40, 255}, 32, 16, 8.0f, {0.5f, 1.0f}), {}, 5);
        mWaterRenderer->SetSharedMaterial(mSprite);
        mWater = mWaterRenderer->gameObject()->AddComponent<WaterPlane>();
        mWater->reflectTexSize = 32;
        mWater->clipPlaneOffset = 0.01f;
    }
    engine::Image Reflection() { return Gfx().ReadPixels(mWater->ReflectionTexture().get()); }

    std::shared_ptr<engine::RenderTexture> mScreen;
    engine::Camera* mCamera = nullptr;
    std::shared_ptr<engine::Material> mCulled;
    std::shared_ptr<engine::Material> mSprite;
    engine::SpriteRenderer* mRed = nullptr;
    engine::SpriteRenderer* mGreen = nullptr;
    engine::SpriteRenderer* mWaterRenderer = nullptr;
    WaterPlane* mWater = nullptr;
};

TEST_F(WaterPlaneTest, TheReflectionShowsWhatIsAboveMirroredAndClipsWhatIsBelow) {
    runtime().Step(0.1);
    ASSERT_TRUE(mWater->ReflectionTexture());
    const engine::Image reflection = Reflection();
    // Pixel rows: world y = -2 + (row + 0.5) / 8. The red quad mirrors to y -1.5..-0.5 (rows 4..11).
    EXPECT_TRUE(Near(reflection.At(16, 8), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(reflection.At(16, 24), {0, 0, 0, 255}));  // where the green quad would mirror to
    EXPECT_TRUE(Near(reflection.At(2, 8), {0, 0, 0, 255}));    // the water itself is clipped too
    // The water got the texture and its size through its own property block.
    const engine::MaterialPropertyBlock* block = mWaterRenderer->PropertyBlock();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->GetTexture("_ReflectMap"), mWater->ReflectionTexture());
    EXPECT_EQ(block->GetVector("_ReflectMap_TexelSize_Custom"), glm::vec4(1.0f / 32, 1.0f / 32, 32, 32));
    EXPECT_FALSE(mSprite->Properties().Has("_ReflectMap"));
    // The camera's own picture is untouched by the mirror draw: red above, green below the surface.
    EXPECT_TRUE(Near(Gfx().ReadPixels(mScreen.get()).At(16, 24), {255, 0, 0, 255}));
    EXPECT_EQ(mWater->ReflectionCameraCount(), 1u);
    EXPECT_EQ(rendering().cameras().size(), 1u);  // the mirrored camera only draws on demand
    EXPECT_FALSE(Gfx().InvertCulling());
}

TEST_F(WaterPlaneTest, ReflectLayersChooseWhatTheMirrorSees) {
    mRed->gameObject()->SetLayer(4);
    mWater->reflectLayers = ~(1u << 4);
    runtime().Step(0.1);
    EXPECT_TRUE(Near(Reflection().At(16, 8), {0, 0, 0, 255}));
}

TEST_F(WaterPlaneTest, OnceKeepsTheFirstPictureAndRealTimeFollowsTheScene) {
    runtime().Step(0.1);
    mRed->SetColor({0, 0, 1, 1});
    runtime().Step(0.1);
    EXPECT_TRUE(Near(Reflection().At(16, 8), {255, 0, 0, 255}));
    mWater->reflectType = ReflectType::RealTime;
    runtime().Step(0.1);
    EXPECT_TRUE(Near(Reflection().At(16, 8), {0, 0, 255, 255}));
}

TEST_F(WaterPlaneTest, EachCameraGetsItsOwnMirrorAndTheyShareTheTexture) {
    mWater->reflectType = ReflectType::RealTime;
    engine::Camera* second = MakeCamera("second", Target(32, 32), {0, 0, 0, 1}, 2.0f, {0.5f, 0.0f});
    second->SetDepth(1.0f);
    runtime().Step(0.1);
    EXPECT_EQ(mWater->ReflectionCameraCount(), 2u);
    // The texture holds the mirror of the camera that drew last: the second, half a unit to the right,
    // sees the red quad on pixels 8..15 instead of 12..19.
    const engine::Image reflection = Reflection();
    EXPECT_TRUE(Near(reflection.At(9, 8), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(reflection.At(18, 8), {0, 0, 0, 255}));
}

TEST_F(WaterPlaneTest, ATinyTextureSizeIsRaisedToFour) {
    mWater->reflectTexSize = 2;
    runtime().Step(0.1);
    EXPECT_EQ(mWater->reflectTexSize, 4);
    ASSERT_TRUE(mWater->ReflectionTexture());
    EXPECT_EQ(mWater->ReflectionTexture()->Width(), 4);
    EXPECT_EQ(mWater->ReflectionTexture()->Height(), 4);
}

TEST_F(WaterPlaneTest, BlurHandsTheWaterASoftenedPictureOfTheSameSize) {
    mWater->reflectTexSize = 64;
    mWater->blurSetting.enable = true;
    runtime().Step(0.1);
    const engine::MaterialPropertyBlock* block = mWaterRenderer->PropertyBlock();
    ASSERT_NE(block, nullptr);
    const auto shown =
        std::dynamic_pointer_cast<const engine::RenderTexture>(block->GetTexture("_ReflectMap"));
    ASSERT_TRUE(shown);
    EXPECT_NE(shown, mWater->ReflectionTexture());
    EXPECT_EQ(shown->Name(), "BlurResultRT");
    EXPECT_EQ(block->GetVector("_ReflectMap_TexelSize_Custom"), glm::vec4(1.0f / 64, 1.0f / 64, 64, 64));
    // The red quad's edge (row 24 of 64) is no longer sharp: a row just outside it gets some red.
    const engine::Image blurred = Gfx().ReadPixels(shown.get());
    EXPECT_GT(blurred.At(32, 25).r, 10);
    EXPECT_LT(blurred.At(32, 25).r, 245);
    EXPECT_EQ(Gfx().TemporaryTextures().InUseCount(), 0);
}

TEST_F(WaterPlaneTest, WithoutTheBlurShaderTheSharpReflectionIsShown) {
    rendering().Attach(&Gfx(), &TestShaders());  // has no "Game/Blur"; the scene's materials are explicit
    mWater->blurSetting.enable = true;
    runtime().Step(0.1);
    EXPECT_EQ(CountLines("\"Game/Blur\" not found"), 1);
    const engine::MaterialPropertyBlock* block = mWaterRenderer->PropertyBlock();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->GetTexture("_ReflectMap"), mWater->ReflectionTexture());
    EXPECT_TRUE(Near(Reflection().At(16, 8), {255, 0, 0, 255}));
}

TEST_F(WaterPlaneTest, NothingIsReflectedWithoutADrawableRenderer) {
    mWaterRenderer->SetEnabled(false);
    runtime().Step(0.1);
    EXPECT_FALSE(mWater->HasRenderedReflect());
    mWaterRenderer->SetEnabled(true);
    mWater->SetEnabled(false);
    runtime().Step(0.1);
    EXPECT_FALSE(mWater->HasRenderedReflect());
    EXPECT_EQ(mWater->ReflectionCameraCount(), 0u);
}

TEST_F(WaterPlaneTest, DestroyingTheWaterTakesItsCamerasWithIt) {
    runtime().Step(0.1);
    engine::Destroy(mWater->gameObject());
    runtime().Step(0.1);
    for (engine::GameObject* root : runtime().scene().roots()) {
        EXPECT_EQ(root->name().rfind("ReflectCam", 0), std::string::npos) << root->name();
    }
}

}  // namespace
