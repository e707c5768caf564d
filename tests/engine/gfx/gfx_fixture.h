#pragma once
// Shared set-up of the GL tests: one headless Graphics per test suite (EGL surfaceless on Mesa), the
// game's shader folder and the tests' own shaders, a log capture, and helpers for pixel checks.

#include "engine/gfx/camera_view.h"
#include "engine/gfx/draw_list.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/material.h"
#include "engine/gfx/render_texture.h"
#include "engine/gfx/shader_library.h"
#include "tests/engine/support/log_capture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace gfxtest {

inline const char* const kAssetShaders = FW_SOURCE_DIR "/assets/Shaders";
inline const char* const kTestShaders = FW_SOURCE_DIR "/tests/engine/gfx/Shaders";

class GfxTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        sGraphics = engine::Graphics::CreateHeadless(64, 64);
        if (sGraphics) {
            sAssets = std::make_unique<engine::ShaderLibrary>(*sGraphics, kAssetShaders);
            sTestShaders = std::make_unique<engine::ShaderLibrary>(*sGraphics, kTestShaders);
        }
    }
    static void TearDownTestSuite() {
        sAssets.reset();
        sTestShaders.reset();
        sGraphics.reset();
    }

    void SetUp() override {
        if (!sGraphics) {
            GTEST_SKIP() << "no headless GL: EGL surfaceless (Mesa) could not make a GL 3.3 context";
        }
        sGraphics->ResetStats();
    }
    void TearDown() override {
        for (const std::string& line : mLog.Lines()) {
            EXPECT_EQ(line.find("GL error"), std::string::npos) << line;
        }
    }

    engine::Graphics& Gfx() { return *sGraphics; }
    engine::ShaderLibrary& Assets() { return *sAssets; }
    engine::ShaderLibrary& TestShaders() { return *sTestShaders; }

    std::shared_ptr<engine::RenderTexture> Target(
        int width, int height, engine::RenderTextureFormat format = engine::RenderTextureFormat::RGBA8) {
        auto target = engine::RenderTexture::Create(Gfx(), {width, height, format});
        EXPECT_TRUE(target) << "render texture " << width << "x" << height;
        return target;
    }

    // A camera whose clip space is the world: x and y from -1 to 1 cover the target.
    static engine::CameraView Camera(engine::RenderTexture* target, const engine::Color& clear) {
        engine::CameraView camera;
        camera.target = target;
        camera.clearFlags = engine::ClearFlags::ColorAndDepth;
        camera.clearColor = clear;
        return camera;
    }
    // A quad over the whole view of Camera(), or over the given part of it.
    static engine::QuadDraw Quad(const engine::Material& material, const engine::Color& color,
                                 glm::vec4 rect = {-1.0f, -1.0f, 2.0f, 2.0f}) {
        engine::QuadDraw quad;
        quad.rect = rect;
        quad.color = color;
        quad.settings.material = &material;
        return quad;
    }

    // Lines logged during the test.
    std::vector<std::string> Lines() const { return mLog.Lines(); }
    int CountLines(const std::string& part) const { return mLog.Count(part); }

    static inline std::unique_ptr<engine::Graphics> sGraphics;
    static inline std::unique_ptr<engine::ShaderLibrary> sAssets;
    static inline std::unique_ptr<engine::ShaderLibrary> sTestShaders;

private:
    testing_support::LogCapture mLog;
};

// Channels within tolerance steps of 1/255.
inline ::testing::AssertionResult Near(engine::Color32 actual, engine::Color32 expected, int tolerance = 1) {
    const int differences[] = {actual.r - expected.r, actual.g - expected.g, actual.b - expected.b,
                               actual.a - expected.a};
    for (int difference : differences) {
        if (std::abs(difference) > tolerance) {
            return ::testing::AssertionFailure()
                   << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ", "
                   << int(actual.a) << ") want (" << int(expected.r) << ", " << int(expected.g) << ", "
                   << int(expected.b) << ", " << int(expected.a) << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace gfxtest
