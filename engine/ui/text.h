#pragma once
// Text: a label drawn with a UIFont (the UI system's game font by default) through engine/text:
// UTF-8, rich-text tags (<b>, <i>, <color=#RRGGBB[AA]>, <size=N>) when richText is on, line breaks,
// wrapping or overflow, alignment, line spacing and best fit.
//
// Contracts:
// - Units are canvas units; glyphs are rasterised at fontSize x the canvas's scale factor, so they
//   are crisp on the screen.
// - The layout runs only when the string, a setting, the rect or the canvas scale changed since the
//   last one: setting the same string every frame costs a comparison (layoutCount() tells).
// - Vertex colour = the glyph's colour (white, or the <color> tag's) x color(), so a colour or alpha
//   change re-tints without a new layout.
// - As a layout element: preferred width is the widest line when breaking only at line breaks,
//   preferred height the height of all lines wrapped at the current width; min sizes are 0. A new
//   string or setting asks the layout system to lay out again only when it changes those sizes (the
//   UI system checks before each layout), so a counting label in a row costs no relayout.
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/text/cached_text_layout.h"
#include "engine/text/text_layout.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/text_anchor.h"

namespace engine {

class UIFont;

class Text : public Graphic, public ILayoutElement {
public:
    static constexpr bool kCopyable = true;

    Text() = default;
    Text(const Text& other);

    const std::string& text() const { return mText; }
    void SetText(std::string_view text);

    // Null uses the UI system's default font.
    const std::shared_ptr<UIFont>& font() const { return mFont; }
    void SetFont(std::shared_ptr<UIFont> font);
    int fontSize() const { return mFontSize; }
    // At least 1.
    void SetFontSize(int size);
    GlyphStyle fontStyle() const { return mFontStyle; }
    void SetFontStyle(GlyphStyle style);
    TextAnchor alignment() const { return mAlignment; }
    void SetAlignment(TextAnchor alignment);
    float lineSpacing() const { return mLineSpacing; }
    void SetLineSpacing(float spacing);
    bool supportRichText() const { return mRichText; }
    void SetSupportRichText(bool rich);
    HorizontalOverflow horizontalOverflow() const { return mHorizontalOverflow; }
    void SetHorizontalOverflow(HorizontalOverflow overflow);
    VerticalOverflow verticalOverflow() const { return mVerticalOverflow; }
    void SetVerticalOverflow(VerticalOverflow overflow);
    bool resizeTextForBestFit() const { return mBestFit; }
    void SetResizeTextForBestFit(bool bestFit);
    int resizeTextMinSize() const { return mBestFitMin; }
    int resizeTextMaxSize() const { return mBestFitMax; }
    void SetResizeTextMinSize(int size);
    void SetResizeTextMaxSize(int size);

    // The metrics of the current layout (laid out first if anything changed).
    const TextMetrics& metrics();
    // How many layouts this text has run (tests and stats).
    std::uint64_t layoutCount() const { return mLayoutCount; }

    float minWidth() const override { return 0.0f; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1.0f; }
    float minHeight() const override { return 0.0f; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1.0f; }
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;

    const Texture* SegmentTexture(const UIMeshSegment& segment) const override;

    // The UI system calls this before a layout for texts that changed: lays the text out and marks the
    // layout when its preferred size moved.
    void CheckLayoutInputs();

protected:
    void OnPopulateMesh(UIMesh& mesh) override;
    void PrepareForDraw() override;
    void OnRectTransformDimensionsChange() override;

private:
    UIFont* ResolveFont() const;
    void Changed();
    // Lays out again if anything changed; true when it did.
    bool UpdateLayout();

    std::string mText;
    std::shared_ptr<UIFont> mFont;
    int mFontSize = 32;
    GlyphStyle mFontStyle = GlyphStyle::Regular;
    TextAnchor mAlignment = TextAnchor::UpperLeft;
    float mLineSpacing = 1.0f;
    bool mRichText = true;
    HorizontalOverflow mHorizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow mVerticalOverflow = VerticalOverflow::Truncate;
    bool mBestFit = false;
    int mBestFitMin = 10;
    int mBestFitMax = 40;

    CachedTextLayout mLayout;
    bool mLayoutDirty = true;
    float mLayoutScale = 0.0f;
    UIFont* mLayoutFont = nullptr;
    std::uint64_t mLayoutCount = 0;
    bool mCheckQueued = false;
    float mReportedWidth = -1.0f;  // the preferred size the layout system last read
    float mReportedHeight = -1.0f;
};

}  // namespace engine
