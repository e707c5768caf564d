// Particles drawn on the GPU (headless EGL) through the game's particle shaders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/gfx/draw_list.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/material.h"
#include "engine/gfx/render_texture.h"
#include "engine/gfx/shader_library.h"
#include "engine/render/camera.h"
#include "engine/render/rendering.h"
#include "tests/engine/particles/particle_fixture.h"

namespace {

using particletest::ParticleTest;

// The graphics device and shader library are static and shared by the whole suite, while SetUp
// gives each test its own target, so pixels from one test can't leak into the next.
class ParticleRender : public ParticleTest {
protected:
    static void SetUpTestSuite() {
        // This can come back null, in which case sShaders stays null too and SetUp skips each test
        // before either is dereferenced.
        sGraphics = engine::Graphics::CreateHeadless(16, 16);
        if (sGraphics) {
            sShaders = std::make_unique<engine::ShaderLibrary>(*sGraphics, FW_SOURCE_DIR "/assets/Shaders");
        }
    }
    static void TearDownTestSuite() {
        // The library was built on a reference to the device, so it has to go first.
        sShaders.reset();
        sGraphics.reset();
    }
    void SetUp() override {
        if (!sGraphics) {
            GTEST_SKIP() << "no headless GL (EGL surfaceless)";
        }
        mTarget = engine::RenderTexture::Create(*sGraphics, {16, 16, engine::RenderTextureFormat::RGBA8});
        // A fatal failure in SetUp keeps the test body from running, so the tests use mTarget
        // without checking it.
        ASSERT_TRUE(mTarget);
    }

    // One particle covering the whole view of an identity camera (clip space = world).
    engine::ParticleSystem* Cover(const char* shader, const engine::Color& color) {
        engine::ParticleSystem* ps = MakeSystem();
        // The view spans -1 to 1 on both axes, two units across, so a particle of size 2 at the
        // origin just fills it.
        ps->main().startSize = 2.0f;
        ps->main().startColor = color;
        auto found = sShaders->Find(shader);
        // EXPECT rather than ASSERT, because a fatal assertion returns void and this method
        // returns a pointer.
        EXPECT_TRUE(found) << shader;
        ps->renderer().material = std::make_shared<engine::Material>(found);
        ps->Emit(1);
        return ps;
    }

    // Builds the draw list anew on each call, so a material changed between two calls shows up in
    // the second result.
    engine::Color32 Centre(const engine::Color& clear) {
        engine::DrawList list;
        World().AppendDraws(list, glm::mat4(1.0f));
        engine::CameraView camera;
        camera.target = mTarget.get();
        camera.clearColor = clear;
        sGraphics->Render(list, camera);
        return sGraphics->ReadPixels(mTarget.get()).At(8, 8);
    }

    static inline std::unique_ptr<engine::Graphics> sGraphics;
    static inline std::unique_ptr<engine::ShaderLibrary> sShaders;
    std::shared_ptr<engine::RenderTexture> mTarget;
};

// Allows one step of rounding per channel, since 0.5 * 255 = 127.5 may land on 127 or 128. Alpha
// is not compared.
bool Near(engine::Color32 got, engine::Color32 want) {
    return std::abs(got.r - want.r) <= 1 && std::abs(got.g - want.g) <= 1 && std::abs(got.b - want.b) <= 1;
}

TEST_F(ParticleRender, AdditiveParticlesAddTheirColourTimesTheMultiplier) {
    engine::ParticleSystem* ps = Cover("Particles/ColorMultiplierAdditive", {1.0f, 0.5f, 0.25f, 1.0f});
    engine::Color32 full = Centre({0.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_TRUE(Near(full, {255, 128, 64, 255})) << int(full.r) << " " << int(full.g) << " " << int(full.b);
    // Dimming to a quarter scales colour and alpha, so an additive particle adds a sixteenth.
    ps->renderer().material->SetVector("_ColorMultiplier", glm::vec4(0.25f));
    // The factor is 0.25 * 0.25 = 1/16, so 255, 128 and 64 become about 16, 8 and 4.
    engine::Color32 dim = Centre({0.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_TRUE(Near(dim, {16, 8, 4, 255})) << int(dim.r) << " " << int(dim.g) << " " << int(dim.b);
}

TEST_F(ParticleRender, AlphaParticlesBlendOverWhatIsBehind) {
    Cover("Particles/ColorMultiplierAlpha", {1.0f, 0.0f, 0.0f, 0.5f});
    // Red at alpha 0.5 over opaque blue keeps half of each: 127.5 in red and in blue.
    engine::Color32 c = Centre({0.0f, 0.0f, 1.0f, 1.0f});
    EXPECT_TRUE(Near(c, {128, 0, 128, 255})) << int(c.r) << " " << int(c.g) << " " << int(c.b);
}

TEST_F(ParticleRender, TheRuntimesCamerasDrawItsParticles) {
    engine::Rendering& rendering = engine::Rendering::Of(runtime);
    rendering.Attach(sGraphics.get(), sShaders.get());
    engine::GameObject* eye = engine::GameObject::Create("camera");
    eye->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(1.0f);
    camera->SetBackgroundColor({0.0f, 0.0f, 0.0f, 1.0f});
    camera->SetTargetTexture(mTarget);
    Cover("Particles/ColorMultiplierAdditive", {0.0f, 1.0f, 0.0f, 1.0f});

    // A step of zero seconds still draws the cameras. Unlike Centre, the test passes no draw list
    // or camera view itself.
    runtime.Step(0.0);
    const engine::Color32 c = sGraphics->ReadPixels(mTarget.get()).At(8, 8);
    rendering.Detach();
    EXPECT_TRUE(Near(c, {0, 255, 0, 255})) << int(c.r) << " " << int(c.g) << " " << int(c.b);
}

}  // namespace
