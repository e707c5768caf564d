/*
 * Checks what Material stores on top of its shader: property values, keywords and a render queue.
 * What is not set on the material is answered by the shader, and the keyword mask is worked out
 * against the shader it has at that moment. Nothing is drawn here.
 */
#include "engine/gfx/material.h"

#include "engine/gfx/shader.h"
#include "engine/gfx/texture.h"
#include "gfx_fixture.h"

namespace {

class MaterialTest : public gfxtest::GfxTest {};

TEST_F(MaterialTest, ReadsFallBackToTheShadersDefaults) {
    engine::Material material(Assets().Find("Sprites/Default"));
    EXPECT_EQ(material.Name(), "Sprites/Default");
    EXPECT_EQ(material.GetColor("_Color"), engine::Color(1, 1, 1, 1));
    // A property known to neither the material nor its shader reads as zero.
    EXPECT_EQ(material.GetFloat("_Unknown"), 0.0f);
    material.SetColor("_Color", {1, 0, 0, 0.5f});
    EXPECT_EQ(material.GetColor("_Color"), engine::Color(1, 0, 0, 0.5f));
    EXPECT_EQ(material.GetFloat("_Color"), 1.0f);  // a float read of a vector gives x
}

TEST_F(MaterialTest, CopiesAreIndependent) {
    engine::Material original(TestShaders().Find("Test/Keywords"));
    original.SetFloat("_Value", 1.0f);
    original.EnableKeyword("RED");
    original.SetRenderQueue(3100);

    // Taken after the setters, so the copy starts with 1.0, RED and 3100; what is changed on it
    // from here on must not reach the original.
    engine::Material copy = original;
    copy.SetFloat("_Value", 2.0f);
    copy.DisableKeyword("RED");
    copy.EnableKeyword("BLUE");
    EXPECT_EQ(original.GetFloat("_Value"), 1.0f);
    EXPECT_TRUE(original.IsKeywordEnabled("RED"));
    EXPECT_FALSE(original.IsKeywordEnabled("BLUE"));
    EXPECT_EQ(copy.RenderQueue(), 3100);
    EXPECT_NE(copy.KeywordMask(), original.KeywordMask());
    // The shader itself is shared between copies, not duplicated.
    EXPECT_EQ(copy.GetShader(), original.GetShader());
}

TEST_F(MaterialTest, RenderQueueFollowsTheShaderUnlessSet) {
    engine::Material material(Assets().Find("Sprites/Default"));
    EXPECT_EQ(material.RenderQueue(), 3000);
    material.SetRenderQueue(2450);
    EXPECT_EQ(material.RenderQueue(), 2450);
    // -1 removes the override, so the shader's 3000 shows again.
    material.SetRenderQueue(-1);
    EXPECT_EQ(material.RenderQueue(), 3000);
    // With no shader to ask, the queue is 2000.
    EXPECT_EQ(engine::Material(nullptr).RenderQueue(), 2000);
}

TEST_F(MaterialTest, KeywordMaskFollowsAShaderChange) {
    engine::Material material(Assets().Find("Sprites/Default"));
    material.EnableKeyword("UI_CLIP_RECT");
    EXPECT_EQ(material.KeywordMask(), 0u);  // Sprites/Default does not declare it
    material.SetShader(Assets().Find("UI/Default"));
    // The keyword was remembered although the first shader ignored it. UI/Default has it at index
    // 0, so the mask is 1 << 0 = 1.
    EXPECT_EQ(material.KeywordMask(), 1u);
}

TEST_F(MaterialTest, BlockValuesCanBeMadePermanent) {
    engine::Material material(Assets().Find("Sprites/Default"));
    engine::MaterialPropertyBlock block;
    auto texture = engine::Texture2D::Create(Gfx(), engine::Image(1, 1));
    block.SetTexture("_MainTex", texture);
    block.SetFloat("_Cutoff", 0.5f);
    material.CopyPropertiesFrom(block);
    EXPECT_EQ(material.GetTexture("_MainTex"), texture);
    EXPECT_EQ(material.GetFloat("_Cutoff"), 0.5f);
    // Emptying the block afterwards shows that the material kept values of its own.
    block.Clear();
    EXPECT_TRUE(block.IsEmpty());
    EXPECT_EQ(material.GetFloat("_Cutoff"), 0.5f);
}

}  // namespace
