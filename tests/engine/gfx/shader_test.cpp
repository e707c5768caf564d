/*
 * Checks shader variants, value lookup, uniform uploads and texture defaults by drawing and
 * reading colours back. Most tests go through DrawOnePixel: a material fills a 1 x 1 target and
 * its single pixel is compared with a colour worked out by hand. Program counts and upload
 * statistics cover what a pixel cannot show. The last test builds a second graphics object on
 * GLES, and must release what it made there and bring back the fixture's context before it ends.
 */
#include "engine/gfx/shader.h"

#include "engine/gfx/texture.h"
#include "gfx_fixture.h"

#include <filesystem>

namespace {

using engine::Color32;
using gfxtest::Near;

class ShaderTest : public gfxtest::GfxTest {
protected:
    // The quad is tinted white, so the pixel shows the shader's own result. Block and texture go
    // into the draw settings as raw pointers and must stay alive until Render returns.
    Color32 DrawOnePixel(const engine::Material& material,
                         const engine::MaterialPropertyBlock* block = nullptr,
                         const engine::Texture* texture = nullptr) {
        auto target = Target(1, 1);
        engine::DrawList list;
        auto quad = Quad(material, {1, 1, 1, 1});
        quad.settings.properties = block;
        quad.settings.texture = texture;
        list.Add(quad);
        Gfx().Render(list, Camera(target.get(), {0, 0, 0, 0}));
        return Gfx().ReadPixels(target.get()).At(0, 0);
    }
};

TEST_F(ShaderTest, KeywordVariantsDrawDifferentlyAndAreCompiledOncePerSet) {
    auto shader = TestShaders().Find("Test/Keywords");
    ASSERT_TRUE(shader);
    EXPECT_EQ(shader->ProgramCount(), 1);  // the variant without keywords, built up front
    engine::Material material(shader);
    struct Case {
        std::vector<const char*> keywords;
        Color32 expected;
    };
    const Case cases[] = {
        {{}, {0, 255, 0, 255}},
        {{"RED"}, {255, 0, 0, 255}},
        {{"BLUE"}, {0, 0, 255, 255}},
        {{"BLUE", "RED"}, {255, 0, 255, 255}},
        {{"RED", "NOT_DECLARED"}, {255, 0, 0, 255}},  // undeclared keywords select nothing
    };
    for (const Case& c : cases) {
        // A fresh material per case keeps the keywords of one case from adding to the next.
        engine::Material variant(shader);
        for (const char* keyword : c.keywords) {
            variant.EnableKeyword(keyword);
        }
        EXPECT_TRUE(Near(DrawOnePixel(variant), c.expected)) << (c.keywords.empty() ? "none" : c.keywords[0]);
    }
    // Four programs for five cases: none, RED, BLUE, and BLUE with RED. The undeclared keyword
    // adds no set of its own, so that case shares RED's program.
    EXPECT_EQ(shader->ProgramCount(), 4);

    material.EnableKeyword("RED");
    material.DisableKeyword("RED");
    EXPECT_FALSE(material.IsKeywordEnabled("RED"));
    EXPECT_TRUE(Near(DrawOnePixel(material), {0, 255, 0, 255}));
    material.SetKeyword("BLUE", true);
    EXPECT_TRUE(Near(DrawOnePixel(material), {0, 0, 255, 255}));
}

TEST_F(ShaderTest, ValuesComeFromBlockThenMaterialThenGlobalsThenShaderDefaults) {
    engine::Material material(TestShaders().Find("Test/Values"));
    ASSERT_TRUE(material.HasShader());
    Gfx().Globals().SetFloat("_Red", 1.0f);
    Gfx().Globals().SetVector("_Green", {0, 1, 0, 0});
    Gfx().Globals().SetVector("_Blue", {1, 0, 0, 0});
    EXPECT_TRUE(Near(DrawOnePixel(material), {255, 255, 255, 255}));  // globals, and _Alpha's default 1

    material.SetFloat("_Red", 0.5f);
    material.SetVector("_Green", {0, 0.25f, 0, 0});
    // 0.5 * 255 = 127.5 reads back as 128 and 0.25 * 255 = 63.75 as 64. Blue is not set on the
    // material, so it still comes from the globals.
    EXPECT_TRUE(Near(DrawOnePixel(material), {128, 64, 255, 255}));

    engine::MaterialPropertyBlock block;
    block.SetVector("_Green", {0, 0.75f, 0, 0});
    block.SetFloat("_Blue", 0.0f);  // a float read as a vector is (f, 0, 0, 0)
    // Green is the block's 0.75 * 255 = 191; red is missing from the block and falls through to
    // the material's 0.5.
    EXPECT_TRUE(Near(DrawOnePixel(material, &block), {128, 191, 0, 255}));
    EXPECT_TRUE(Near(DrawOnePixel(material), {128, 64, 255, 255}));  // the material itself is untouched

    // Matrices and ints: swap red and blue, and double everything.
    glm::mat4 swap(0.0f);
    swap[0][2] = 1.0f;  // column 0 (red in) goes to row 2 (blue out)
    swap[2][0] = 1.0f;
    swap[1][1] = 1.0f;
    // Halving alpha offsets the doubling: 1 * 0.5 * 2 = 1, so alpha stays 255.
    swap[3][3] = 0.5f;
    material.SetMatrix("_Swap", swap);
    material.SetInt("_Count", 2);
    // Red out is blue in, 1 * 2, clamped to 255; green is 0.25 * 2 = 0.5, or 128; blue out is red
    // in, 0.5 * 2 = 1, or 255.
    EXPECT_TRUE(Near(DrawOnePixel(material), {255, 128, 255, 255}));
    Gfx().Globals().Clear();
}

TEST_F(ShaderTest, UnchangedValuesAreNotSentAgain) {
    engine::Material material(TestShaders().Find("Test/Values"));
    material.SetFloat("_Red", 0.5f);
    DrawOnePixel(material);
    // The first draw has already sent the values, so the count from here on shows just what a
    // repeated draw sends.
    Gfx().ResetStats();
    DrawOnePixel(material);
    EXPECT_EQ(Gfx().Stats().uniformUploads, 0);
    material.SetFloat("_Red", 0.25f);
    DrawOnePixel(material);
    EXPECT_EQ(Gfx().Stats().uniformUploads, 1);
}

TEST_F(ShaderTest, TexelSizeFollowsTheBoundTexture) {
    engine::Material material(TestShaders().Find("Test/TexelSize"));
    auto texture = engine::Texture2D::Create(Gfx(), engine::Image(4, 8));
    ASSERT_TRUE(texture);
    // Red and green carry the width 4 and height 8; blue is one over the width, 0.25 * 255 = 64.
    EXPECT_TRUE(Near(DrawOnePixel(material, nullptr, texture.get()), {4, 8, 64, 255}));
    // Set explicitly, the value wins over the texture's size.
    material.SetVector("_MainTex_TexelSize", {0, 255, 255, 0});
    EXPECT_TRUE(Near(DrawOnePixel(material, nullptr, texture.get()), {255, 0, 0, 255}));
}

TEST_F(ShaderTest, UnsetTexturesSampleTheirDeclaredDefault) {
    engine::Material material(TestShaders().Find("Test/BlackDefault"));
    EXPECT_TRUE(Near(DrawOnePixel(material), {0, 0, 0, 255}));
    auto red = engine::Texture2D::Create(Gfx(), engine::Image(1, 1, {255, 0, 0, 255}));
    material.SetTexture("_Mask", red);
    EXPECT_TRUE(Near(DrawOnePixel(material), {255, 0, 0, 255}));
}

TEST_F(ShaderTest, GameShadersBuildAndDrawOnGles30) {
    // The Android build gets the same sources with "#version 300 es"; llvmpipe checks them here.
    auto gles = engine::Graphics::CreateHeadless(4, 4, engine::GlApi::OpenGLES30);
    ASSERT_TRUE(gles) << "no GLES 3.0 context";
    EXPECT_TRUE(gles->IsGles());
    {
        // The inner scope destroys the library, material and target while the context they were
        // created on still exists.
        engine::ShaderLibrary library(*gles, gfxtest::kAssetShaders);
        const std::filesystem::path root = gfxtest::kAssetShaders;
        int found = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (entry.path().extension() != ".shader") {
                continue;
            }
            // Turns a path such as Sprites/Default.shader under the root into the library name
            // Sprites/Default, with forward slashes on any platform.
            const std::string name =
                entry.path().lexically_relative(root).replace_extension().generic_string();
            SCOPED_TRACE(name);
            auto shader = library.Find(name);
            ASSERT_TRUE(shader);
            for (std::size_t k = 0; k < shader->Keywords().size(); ++k) {
                for (int pass = 0; pass < shader->PassCount(); ++pass) {
                    // Bit k of the mask stands for keyword k, so this builds each keyword alone in
                    // each pass, not their combinations.
                    EXPECT_NE(shader->Program(pass, std::uint64_t{1} << k), nullptr) << shader->Keywords()[k];
                }
            }
            ++found;
        }
        // Without a minimum, an empty folder would let the loop pass without testing a shader.
        EXPECT_GE(found, 5);

        // The same drawing path on GLES: a tinted sprite over a cleared target.
        engine::Material sprite(library.Find("Sprites/Default"));
        sprite.SetColor("_Color", {1, 0.5f, 1, 1});
        auto target = engine::RenderTexture::Create(*gles, {4, 4});
        ASSERT_TRUE(target);
        engine::DrawList list;
        list.Add(Quad(sprite, {0, 1, 1, 1}));
        gles->Render(list, Camera(target.get(), {1, 0, 0, 1}));
        // Tint times _Color is (0, 1 * 0.5, 1), or 0, 128, 255. The red clear colour would show if
        // the quad missed this pixel.
        EXPECT_TRUE(Near(gles->ReadPixels(target.get()).At(1, 2), {0, 128, 255, 255}));
        EXPECT_EQ(gles->Stats().drawCalls, 1);
    }
    gles.reset();
    // GL calls go to the thread's current context, so the fixture's own must be current again
    // after the GLES one is gone.
    ASSERT_TRUE(Gfx().MakeCurrent());
}

}  // namespace
