/*
 * Checks the path of pixels from PNG bytes to an image, into a texture, and through sampling back
 * to a read-back image. DrawThrough draws a texture over a whole target, so most expectations are
 * plain colours at known pixels. The tests rely on one convention throughout: row 0 is the bottom
 * row, in images, in uv space and in read-back results. Failures are checked by an empty or false
 * result or by a log line, not by exceptions.
 */
#include "engine/gfx/texture.h"

#include "engine/gfx/image.h"
#include "gfx_fixture.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <fstream>

namespace {

using engine::Color32;
using gfxtest::Near;

// A 2 x 2 RGBA PNG written by hand: top row red, green; bottom row blue, white.
constexpr std::array<unsigned char, 75> kQuadrantsPng = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
    0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72,
    0xb6, 0x0d, 0x24, 0x00, 0x00, 0x00, 0x12, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8,
    0xcf, 0xc0, 0xf0, 0x1f, 0x0c, 0x81, 0x34, 0x18, 0x00, 0x00, 0x49, 0xc8, 0x09, 0xf7, 0xf9,
    0xab, 0xb6, 0x0d, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kWhite{255, 255, 255, 255};

// The stream is a temporary, so the file is flushed and closed at the end of that statement,
// before the path is handed to a loader. The caller removes the file.
std::filesystem::path WriteFixture(const char* name, const void* data, std::size_t size) {
    auto path = std::filesystem::path(::testing::TempDir()) / name;
    std::ofstream(path, std::ios::binary)
        .write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

class TextureTest : public gfxtest::GfxTest {
protected:
    // Draws the texture over a w x h target with Sprites/Default and reads it back.
    engine::Image DrawThrough(const std::shared_ptr<engine::Texture>& texture, int width, int height) {
        // A white quad leaves the texture's colours as they are. The settings hold a bare pointer,
        // and the caller's shared_ptr keeps the texture alive during the draw.
        engine::Material material(Assets().Find("Sprites/Default"));
        auto target = Target(width, height);
        engine::DrawList list;
        auto quad = Quad(material, {1, 1, 1, 1});
        quad.settings.texture = texture.get();
        list.Add(quad);
        Gfx().Render(list, Camera(target.get(), {0, 0, 0, 1}));
        return Gfx().ReadPixels(target.get());
    }
};

TEST_F(TextureTest, PngRowsAreStoredBottomFirstAndUvZeroSamplesTheLowerLeft) {
    const auto image = engine::Image::DecodePng(std::as_bytes(std::span(kQuadrantsPng)));
    ASSERT_TRUE(image);
    // PNG stores the top row first, so the file's last row, blue and white, must end up at y = 0.
    EXPECT_EQ(image->At(0, 0), kBlue);
    EXPECT_EQ(image->At(1, 0), kWhite);
    EXPECT_EQ(image->At(0, 1), kRed);
    EXPECT_EQ(image->At(1, 1), kGreen);

    const auto path = WriteFixture("gfx_quadrants.png", kQuadrantsPng.data(), kQuadrantsPng.size());
    // Point filtering gives each texel a solid 2 x 2 block of the 4 x 4 target, so the corners are
    // exact colours, not blends.
    auto texture = engine::Texture2D::LoadPng(Gfx(), path, {engine::FilterMode::Point});
    ASSERT_TRUE(texture);
    // The texture takes its name from the file name without folder or extension.
    EXPECT_EQ(texture->Name(), "gfx_quadrants");
    const engine::Image drawn = DrawThrough(texture, 4, 4);
    EXPECT_TRUE(Near(drawn.At(0, 0), kBlue));   // uv (0, 0)
    EXPECT_TRUE(Near(drawn.At(3, 0), kWhite));  // uv (1, 0)
    EXPECT_TRUE(Near(drawn.At(0, 3), kRed));    // uv (0, 1)
    EXPECT_TRUE(Near(drawn.At(3, 3), kGreen));  // uv (1, 1)
    std::filesystem::remove(path);
}

TEST_F(TextureTest, UnreadablePngDataIsRefusedWithALogLine) {
    // Opens like a PNG signature but breaks off after the letters, so checking just the first
    // bytes would not be enough to refuse it.
    const unsigned char garbage[] = {0x89, 'P', 'N', 'G', 0, 1, 2, 3};
    EXPECT_FALSE(engine::Image::DecodePng(std::as_bytes(std::span(garbage))));
    EXPECT_FALSE(engine::Texture2D::LoadPng(Gfx(), "/nonexistent/cloud.png"));
    EXPECT_FALSE(engine::Texture2D::Create(Gfx(), engine::Image()));
    // One line for each refusal above: undecodable bytes, a path that does not exist, and an empty
    // image.
    EXPECT_EQ(CountLines("GFX: "), 3);
}

TEST_F(TextureTest, ReadableTextureKeepsItsPixelsAndUploadsEditsOnApply) {
    auto texture = engine::Texture2D::Create(Gfx(), engine::Image(2, 2, kRed),
                                             {engine::FilterMode::Point, engine::WrapMode::Clamp, true});
    ASSERT_TRUE(texture && texture->IsReadable());
    EXPECT_EQ(texture->Pixels()->At(1, 1), kRed);

    // This changes the copy in memory; the GPU keeps the old red texel until Apply sends the
    // pixels.
    texture->EditPixels()->At(0, 0) = kBlue;
    EXPECT_TRUE(Near(DrawThrough(texture, 2, 2).At(0, 0), kRed));  // not applied yet
    texture->Apply();
    const engine::Image drawn = DrawThrough(texture, 2, 2);
    EXPECT_TRUE(Near(drawn.At(0, 0), kBlue));
    EXPECT_TRUE(Near(drawn.At(1, 1), kRed));

    *texture->EditPixels() = engine::Image(3, 3);
    // A 3 x 3 image cannot replace the 2 x 2 one in place, so Apply reports it.
    texture->Apply();
    EXPECT_EQ(CountLines("changed size"), 1);
}

TEST_F(TextureTest, UnreadableTextureDropsItsPixels) {
    auto texture = engine::Texture2D::Create(Gfx(), engine::Image(2, 2, kRed));
    ASSERT_TRUE(texture);
    EXPECT_FALSE(texture->IsReadable());
    EXPECT_EQ(texture->Pixels(), nullptr);
    // With no pixels kept there is nothing to upload, and the call ends in a log line.
    texture->Apply();
    EXPECT_EQ(CountLines("not readable"), 1);
}

TEST_F(TextureTest, FilterAndWrapModesChangeSampling) {
    // A 2 x 1 texture red | blue drawn over a 4 x 1 target with uv 0..2 across it.
    engine::Image image(2, 1);
    image.At(0, 0) = kRed;
    image.At(1, 0) = kBlue;
    auto texture =
        engine::Texture2D::Create(Gfx(), image, {engine::FilterMode::Point, engine::WrapMode::Repeat});
    ASSERT_TRUE(texture);
    engine::Material material(Assets().Find("Sprites/Default"));
    // Eight pixels over u 0..2 are 0.25 apart and sample at their centres: pixel 0 at 0.125 (red),
    // 2 at 0.625 (blue), 4 at 1.125 and 6 at 1.625, both in the second repeat.
    auto target = Target(8, 1);
    const auto drawRow = [&] {
        engine::DrawList list;
        auto quad = Quad(material, {1, 1, 1, 1});
        quad.settings.texture = texture.get();
        quad.uv = {0.0f, 0.0f, 2.0f, 1.0f};
        list.Add(quad);
        Gfx().Render(list, Camera(target.get(), {0, 0, 0, 1}));
        return Gfx().ReadPixels(target.get());
    };
    engine::Image row = drawRow();
    EXPECT_TRUE(Near(row.At(0, 0), kRed));
    EXPECT_TRUE(Near(row.At(2, 0), kBlue));
    EXPECT_TRUE(Near(row.At(4, 0), kRed));  // repeated
    EXPECT_TRUE(Near(row.At(6, 0), kBlue));

    // Modes can change on a live texture. Pixel 4 at u = 1.125 now stops at the right edge, so it
    // turns from red to blue.
    texture->SetWrap(engine::WrapMode::Clamp);
    row = drawRow();
    EXPECT_TRUE(Near(row.At(4, 0), kBlue));  // clamped to the last texel
    EXPECT_TRUE(Near(row.At(7, 0), kBlue));

    texture->SetFilter(engine::FilterMode::Bilinear);
    texture->SetWrap(engine::WrapMode::Clamp);
    // The texel centres lie at 0.25 and 0.75, so u = 0.375 is a quarter of the way to blue: about
    // 191 red and 64 blue.
    row = drawRow();
    // Pixel 1 samples u = 0.375 of a 2-texel texture: between the texel centres, so a blend.
    EXPECT_GT(row.At(1, 0).r, 100);
    EXPECT_GT(row.At(1, 0).b, 60);
}

TEST_F(TextureTest, ImageWritesAndReadsBackAPng) {
    engine::Image image(3, 2, kGreen);
    // Four different channel values reveal swapped channels or altered colour under partial alpha,
    // and a corner pixel reveals flipped rows or columns.
    image.At(2, 1) = {10, 20, 30, 40};
    const auto path = std::filesystem::path(::testing::TempDir()) / "gfx_image_roundtrip.png";
    ASSERT_TRUE(image.WritePng(path));
    const auto loaded = engine::Image::LoadPng(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Width(), 3);
    EXPECT_EQ(loaded->At(2, 1), (Color32{10, 20, 30, 40}));
    EXPECT_EQ(loaded->At(0, 0), kGreen);
    // An image without pixels has nothing to encode, and the write reports failure.
    EXPECT_FALSE(engine::Image().WritePng(path));
    std::filesystem::remove(path);
}

}  // namespace
