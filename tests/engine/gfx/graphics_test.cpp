/*
 * Drives the Graphics device with real GL calls and judges it by the pixels read back, from clears
 * and copies to screenshots, context adoption and teardown. The tests share the fixture's one
 * device, so a test that resizes its screen or makes another context current puts that back before
 * it ends. A null target means the device's own screen. Expected failures are checked by their
 * return value or by counting the log lines captured during the test.
 */
#include "engine/gfx/graphics.h"

#include "engine/gfx/image.h"
#include "engine/gfx/texture.h"
#include "gfx_fixture.h"

#include <stb_image.h>

#include <cstddef>
#include <filesystem>

namespace {

using engine::ClearFlags;
using engine::Color32;
using engine::RenderTextureFormat;
using gfxtest::Near;

class GraphicsTest : public gfxtest::GfxTest {};

TEST_F(GraphicsTest, ClearedTargetReadsBackItsColourInEveryFormat) {
    struct Case {
        RenderTextureFormat format;
        Color32 expected;  // single-channel formats read back as (r, 0, 0, 1)
    };
    // Expected bytes are the clear colour times 255: 0.25 gives 63.75, so 64, and 0.75 gives
    // 191.25, so 191. 0.5 lands on 127.5, where Near's tolerance of 1 accepts either rounding.
    const Case cases[] = {
        {RenderTextureFormat::RGBA8, {64, 128, 191, 255}},
        {RenderTextureFormat::RGBA16F, {64, 128, 191, 255}},
        {RenderTextureFormat::R8, {64, 0, 0, 255}},
        {RenderTextureFormat::R16F, {64, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::FormatName(c.format));
        // An unsupported format fails the test instead of being skipped, so all four are required
        // of the context.
        ASSERT_TRUE(Gfx().SupportsFormat(c.format));
        auto target = Target(8, 4, c.format);
        ASSERT_TRUE(target);
        Gfx().Clear(target.get(), ClearFlags::ColorOnly, {0.25f, 0.5f, 0.75f, 1.0f});
        const engine::Image pixels = Gfx().ReadPixels(target.get());
        ASSERT_EQ(pixels.Width(), 8);
        ASSERT_EQ(pixels.Height(), 4);
        EXPECT_TRUE(Near(pixels.At(0, 0), c.expected));
        // The last pixel of the 8 x 4 target; with (0, 0) it shows that the clear reached opposite
        // corners.
        EXPECT_TRUE(Near(pixels.At(7, 3), c.expected));
    }
}

TEST_F(GraphicsTest, ScreenIsAnOffscreenTargetThatClearsResizesAndReadsBack) {
    // Holds only while each test that resizes the shared screen sets it back to the 64 x 64 of the
    // suite's set-up.
    EXPECT_EQ(Gfx().ScreenSize(), glm::ivec2(64, 64));
    Gfx().Clear(nullptr, ClearFlags::ColorAndDepth, {1.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_TRUE(Near(Gfx().ReadPixels(nullptr).At(63, 63), {255, 0, 0, 255}));

    Gfx().SetOffscreenSize({20, 10});
    EXPECT_EQ(Gfx().ScreenSize(), glm::ivec2(20, 10));
    // Cleared to a new colour after the resize, so the blue at (19, 9), the last pixel, must come
    // from the resized screen.
    Gfx().Clear(nullptr, ClearFlags::ColorOnly, {0.0f, 0.0f, 1.0f, 1.0f});
    const engine::Image pixels = Gfx().ReadPixels(nullptr);
    EXPECT_EQ(pixels.Width(), 20);
    EXPECT_EQ(pixels.Height(), 10);
    EXPECT_TRUE(Near(pixels.At(19, 9), {0, 0, 255, 255}));
    // The device outlives this test, and the screenshot test expects a 64 x 64 picture.
    Gfx().SetOffscreenSize({64, 64});
}

TEST_F(GraphicsTest, RefusesRenderTexturesOfImpossibleSizes) {
    EXPECT_FALSE(engine::RenderTexture::Create(Gfx(), {0, 16}));
    EXPECT_FALSE(engine::RenderTexture::Create(Gfx(), {16, -1}));
    // 1 << 20 is a width of 1048576, refused for being too large, where the two sizes above are
    // refused for not being positive. Each refusal logs a line, hence the count of 3.
    EXPECT_FALSE(engine::RenderTexture::Create(Gfx(), {1 << 20, 16}));
    EXPECT_EQ(CountLines("render texture"), 3);
}

TEST_F(GraphicsTest, ScreenshotIsWrittenTopRowFirstAndReadsBack) {
    // Lower half green, upper half blue on the screen.
    engine::Image picture(64, 64, {0, 255, 0, 255});
    // Image rows count from the bottom, so y from 32 to 63 is the upper half.
    for (int y = 32; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            picture.At(x, y) = {0, 0, 255, 255};
        }
    }
    auto texture = engine::Texture2D::Create(Gfx(), picture);
    ASSERT_TRUE(texture);
    // Picture and screen are both 64 x 64, so each texel lands on one pixel.
    Gfx().Copy(*texture, nullptr);

    const auto path = std::filesystem::path(::testing::TempDir()) / "gfx_screenshot_test.png";
    // A file left by an earlier run could otherwise be loaded below and hide a failed write.
    std::filesystem::remove(path);
    ASSERT_TRUE(Gfx().WriteScreenshot(path));
    // Decoded without our loader, so the file's own row order is what is checked.
    int width = 0;
    int height = 0;
    int channels = 0;
    // The last argument forces four bytes per pixel whatever the file holds, which the offsets in
    // `pixel` rely on; `channels` only receives the file's own count.
    unsigned char* raw = stbi_load(path.string().c_str(), &width, &height, &channels, 4);
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 64);
    // Captures `raw` and `width` by reference, so it also serves the second load below. Example:
    // pixel(5, 63) starts at byte (63 * 64 + 5) * 4 = 16148.
    const auto pixel = [&](int x, int rowFromTop) {
        const unsigned char* p = raw + static_cast<std::ptrdiff_t>(rowFromTop * width + x) * 4;
        return Color32{p[0], p[1], p[2], p[3]};
    };
    // The file's row 0 is the picture's y = 63, which is blue; its row 63 is y = 0, which is
    // green.
    EXPECT_TRUE(Near(pixel(5, 0), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(pixel(5, 63), {0, 255, 0, 255}));
    stbi_image_free(raw);

    // Whatever alpha blending left on the screen, the picture of it is opaque.
    Gfx().Clear(nullptr, engine::ClearFlags::ColorOnly, {1.0f, 0.0f, 0.0f, 0.25f});
    // Writes to the same path again, so an existing file has to be replaced.
    ASSERT_TRUE(Gfx().WriteScreenshot(path));
    raw = stbi_load(path.string().c_str(), &width, &height, &channels, 4);
    ASSERT_NE(raw, nullptr);
    EXPECT_TRUE(Near(pixel(5, 5), {255, 0, 0, 255}));
    stbi_image_free(raw);
    std::filesystem::remove(path);
}

TEST_F(GraphicsTest, ScreenshotToAnUnwritablePathFailsWithALogLine) {
    EXPECT_FALSE(Gfx().WriteScreenshot("/nonexistent-folder/shot.png"));
    EXPECT_EQ(CountLines("cannot write PNG"), 1);
}

TEST_F(GraphicsTest, CopyScalesATextureIntoATarget) {
    engine::Image source(2, 1);
    source.At(0, 0) = {255, 0, 0, 255};
    source.At(1, 0) = {0, 0, 255, 255};
    // Point filtering keeps the two texels unmixed: scaled from 2 x 1 to 8 x 8, red fills columns
    // 0 to 3 and blue columns 4 to 7, on all rows.
    auto texture = engine::Texture2D::Create(Gfx(), source, {engine::FilterMode::Point});
    ASSERT_TRUE(texture);
    auto target = Target(8, 8);
    Gfx().Copy(*texture, target.get());
    const engine::Image pixels = Gfx().ReadPixels(target.get());
    EXPECT_TRUE(Near(pixels.At(0, 0), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(pixels.At(0, 7), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(pixels.At(7, 0), {0, 0, 255, 255}));
    // And render texture to render texture.
    auto second = Target(8, 8);
    Gfx().Copy(*target, second.get());
    EXPECT_TRUE(Near(Gfx().ReadPixels(second.get()).At(7, 7), {0, 0, 255, 255}));
}

TEST_F(GraphicsTest, CopyRegionCopiesExactlyTheRegionBetweenTargetsOfOneSize) {
    auto source = Target(8, 8);
    auto target = Target(8, 8);
    Gfx().Clear(source.get(), engine::ClearFlags::ColorOnly, {1, 0, 0, 1});
    Gfx().Clear(target.get(), engine::ClearFlags::ColorOnly, {0, 0, 1, 1});
    // Partly outside the target: clipped.
    Gfx().CopyRegion(*source, target.get(), {5, -2, 10, 4});
    const engine::Image pixels = Gfx().ReadPixels(target.get());
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // The region is x, y, width, height: columns 5 to 14 and rows -2 to 1. Clipping to 8 x
            // 8 leaves columns 5 to 7 and rows 0 and 1, six red pixels; the rest must still be
            // blue.
            const bool inside = x >= 5 && y < 2;
            ASSERT_TRUE(Near(pixels.At(x, y), inside ? Color32{255, 0, 0, 255} : Color32{0, 0, 255, 255}))
                << x << "," << y;
        }
    }
    auto other = Target(4, 8);
    // The 2 x 2 region would fit both textures, but the copy is skipped because the whole sizes
    // differ, 8 x 8 against 4 x 8.
    Gfx().CopyRegion(*source, other.get(), {0, 0, 2, 2});
    EXPECT_EQ(CountLines("onto a target of another size skipped"), 1);
}

TEST_F(GraphicsTest, ImageEffectsAreSupportedWhereRenderTexturesWork) {
    EXPECT_TRUE(Gfx().SupportsImageEffects());
}

TEST_F(GraphicsTest, AdoptsAPlatformContextThroughItsFunctionTable) {
    auto platform = engine::CreateHeadlessContext(engine::GlApi::OpenGL33);
    ASSERT_TRUE(platform);
    int swaps = 0;
    int makeCurrentCalls = 0;
    auto inner = platform->makeCurrent;
    // Counts the call and still forwards to the original function, so the context really becomes
    // current and GL works.
    platform->makeCurrent = [&] {
        ++makeCurrentCalls;
        return inner();
    };
    platform->swapBuffers = [&] { ++swaps; };
    {
        // The inner block destroys this device before the refused creation below is tried.
        auto device = engine::Graphics::Create(*platform, {8, 8});
        ASSERT_TRUE(device);
        EXPECT_GE(makeCurrentCalls, 1);
        device->Present();
        EXPECT_EQ(swaps, 1);
        device->Clear(nullptr, ClearFlags::ColorOnly, {0, 0, 1, 1});
        EXPECT_TRUE(Near(device->ReadPixels(nullptr).At(7, 7), {0, 0, 255, 255}));
    }
    // A copy, so replacing its function leaves `platform` as it was.
    engine::PlatformContext refusing = *platform;
    refusing.makeCurrent = [] { return false; };
    EXPECT_FALSE(engine::Graphics::Create(refusing));
    EXPECT_EQ(CountLines("could not be made current"), 1);
    // The context made in this test took the place of the suite's; later tests use Gfx() without
    // making it current themselves.
    ASSERT_TRUE(Gfx().MakeCurrent());
}

TEST_F(GraphicsTest, ResourcesOutlivingTheDeviceLoseTheirGlObjectsSafely) {
    auto device = engine::Graphics::CreateHeadless(16, 16);
    ASSERT_TRUE(device);
    auto texture = engine::Texture2D::Create(*device, engine::Image(4, 4, {1, 2, 3, 4}));
    auto target = engine::RenderTexture::Create(*device, {4, 4});
    ASSERT_TRUE(texture && target);
    EXPECT_TRUE(texture->IsAlive());
    // Destroys the device ahead of its resources. They must notice, and report 0, the GL name for
    // no object.
    device.reset();
    EXPECT_FALSE(texture->IsAlive());
    EXPECT_EQ(texture->GlName(), 0u);
    EXPECT_EQ(target->Framebuffer(), 0u);
    texture.reset();  // must not touch GL any more
    target.reset();
    // The second device's context was the current one, so the suite's has to be restored; the
    // clear and read-back then prove that it still works.
    ASSERT_TRUE(Gfx().MakeCurrent());
    Gfx().Clear(nullptr, ClearFlags::ColorOnly, {0.0f, 1.0f, 0.0f, 1.0f});
    EXPECT_TRUE(Near(Gfx().ReadPixels(nullptr).At(0, 0), {0, 255, 0, 255}));
}

}  // namespace
