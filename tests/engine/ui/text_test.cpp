// Texts: preferred sizes for layout, the layout cache (no relayout for an unchanged string), rich
// text and colours, best fit, and CJK glyphs, with the game font and no GPU.

#include "engine/ui/text.h"

#include "engine/ui/canvas_scaler.h"
#include "engine/ui/ui_font.h"
#include "ui_test_support.h"

namespace {

using engine::Text;

// Measures and lays out strings on a canvas and checks sizes, line counts, mesh vertices and the
// number of layouts done. MakeText() sets up a label at font size 40 and the tests then change one
// aspect of it; reading metrics() or mesh() gives results for the current settings. Glyph widths
// depend on the font, so sizes are compared with each other or with loose bounds, while layouts
// and vertices are counted exactly.
class TextTest : public ui_testing::UITest {
protected:
    // Every call makes a canvas of its own. The default box is wide enough to keep the short
    // strings here on their own lines.
    Text* MakeText(std::string_view content, glm::vec2 size = {600, 200}) {
        engine::GameObject* canvas = MakeCanvas();
        auto* text = Make("label", canvas, size)->AddComponent<Text>();
        text->SetText(content);
        text->SetFontSize(40);
        return text;
    }
    // Skipping in SetUp also skips the test body, so the tests can assume a default font.
    void SetUp() override {
        if (!ui().defaultFont()) {
            GTEST_SKIP() << "the fonts of scripts/setup are not installed";
        }
    }
};

TEST_F(TextTest, PreferredWidthIsTheWidestLineAndHeightFollowsWrapping) {
    Text* text = MakeText("Hello");
    const float hello = text->metrics().preferredWidth;
    EXPECT_GT(hello, 40.0f);
    text->SetText("Hello Hello");
    const float twice = text->metrics().preferredWidth;
    EXPECT_GT(twice, 2.0f * hello);
    // The extra width is the space, bounded by one font size (40).
    EXPECT_LT(twice, 2.0f * hello + 40.0f) << "two words and one space";
    text->SetText("Hello\nHello Hello");
    EXPECT_FLOAT_EQ(text->metrics().preferredWidth, twice) << "the widest line";
    const float twoLines = text->metrics().preferredHeight;

    // Narrower than the long line: it wraps, and the preferred height grows by a line.
    RT(text->gameObject())->SetSizeDelta({twice - 10.0f, 200});
    // "Hello" is one line and "Hello Hello" now breaks into two.
    EXPECT_EQ(text->metrics().lineCount, 3);
    // Three lines against two is a factor of about 1.5; 1.4 leaves room for spacing.
    EXPECT_GT(text->metrics().preferredHeight, twoLines * 1.4f);
    EXPECT_FLOAT_EQ(text->metrics().preferredWidth, twice) << "the preferred width ignores wrapping";
}

TEST_F(TextTest, UnchangedStringsAndSettingsDoNotLayOutAgain) {
    Text* text = MakeText("Score 100");
    Step();
    const std::uint64_t after = text->layoutCount();
    // Setting the string and the size in MakeText cost one layout together, so setters must not
    // lay out at once.
    EXPECT_EQ(after, 1u);
    for (int i = 0; i < 5; ++i) {
        text->SetText("Score 100");
        text->SetFontSize(40);
        text->SetColor({1, 0, 0, 1});  // a colour change re-tints, it does not lay out
        Step();
    }
    EXPECT_EQ(text->layoutCount(), after);
    text->SetText("Score 101");
    Step();
    EXPECT_EQ(text->layoutCount(), after + 1);
    RT(text->gameObject())->SetSizeDelta({500, 200});
    Step();
    EXPECT_EQ(text->layoutCount(), after + 2) << "a new box is a new layout";
}

TEST_F(TextTest, RichTextTagsStyleAndColourTheGlyphsTimesTheTextColour) {
    Text* text = MakeText("a<color=#ff0000>b</color><b>c</b>");
    text->SetColor({1, 1, 1, 0.5f});
    const engine::UIMesh& mesh = text->mesh();
    ASSERT_EQ(mesh.Vertices().size(), 3u * 4u) << "three glyphs, no tags drawn";
    EXPECT_EQ(mesh.Vertices()[0].color, (engine::Color{1, 1, 1, 0.5f}));
    // Four vertices per glyph, so index 4 starts "b". Its tag colour is multiplied by the text
    // colour: red times half-transparent white is (1, 0, 0, 0.5).
    EXPECT_EQ(mesh.Vertices()[4].color, (engine::Color{1, 0, 0, 0.5f}));
    text->SetSupportRichText(false);
    // The raw string has 33 visible characters, well above the bound of 20.
    EXPECT_GT(text->mesh().Vertices().size(), 20u * 4u) << "tags shown as text";
}

TEST_F(TextTest, CjkAndLatinShareTheLine) {
    Text* text = MakeText("Fireworks 烟花 ！");
    text->metrics();
    // Nine Latin letters, two ideographs and one full-width mark make 12 quads; the spaces add
    // none.
    EXPECT_EQ(text->mesh().Vertices().size(), (9u + 2u + 1u) * 4u);
    EXPECT_FALSE(Logged("missing glyph"));
}

TEST_F(TextTest, BestFitShrinksToTheBox) {
    Text* text = MakeText("A rather long line of text for a small box");
    RT(text->gameObject())->SetSizeDelta({200, 60});
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextMinSize(8);
    text->SetResizeTextMaxSize(60);
    const engine::TextMetrics& m = text->metrics();
    // The upper limit of 60 lies above the label's size of 40, so a result under 40 comes from
    // fitting the box.
    EXPECT_LT(m.fontSize, 40);
    EXPECT_GE(m.fontSize, 8);
    EXPECT_LE(m.height, 60.0f);
}

// The first layout is made at the small screen, then the screen doubles in both directions.
TEST_F(TextTest, GlyphsAreRasterisedAtTheCanvasScale) {
    SetScreen(540, 960);
    engine::GameObject* canvas = MakeCanvas();
    canvas->AddComponent<engine::CanvasScaler>();
    auto* text = Make("label", canvas, {600, 200})->AddComponent<Text>();
    text->SetText("W");
    text->SetFontSize(80);
    Step();
    const float half = text->metrics().width;
    SetScreen(1080, 1920);
    Step();
    const float full = text->metrics().width;
    // Canvas units stay the same; only pixel rounding differs.
    EXPECT_NEAR(half, full, 2.0f);
    // One layout for each scale; reading the metrics between the frames adds none.
    EXPECT_EQ(text->layoutCount(), 2u) << "a new scale is a new layout";
}

}  // namespace
