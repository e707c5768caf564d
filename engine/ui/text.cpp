/*
 * Lays out a string into glyph quads and turns them into mesh segments, one run per font page.
 * Setters only mark the layout dirty and queue a single check; UpdateLayout does the work when the
 * check, a layout pass, metrics() or PrepareForDraw asks for it, and returns early if nothing
 * relevant changed. A new layout marks the vertices dirty, and OnPopulateMesh then reads the
 * stored quads without laying out again. The preferred size last reported is remembered, so the
 * layout system is troubled only when that size changes.
 */
#include "engine/ui/text.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_font.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

// The colour the layout gives glyphs outside any <color> tag: it stands for "the text's colour", so a
// colour or alpha change never needs a new layout. (A tag of exactly this colour reads as no tag.)
constexpr Color32 kUntagged{255, 255, 255, 254};

// Relies on TextAnchor counting row by row from the top left, three to a row: value 5 gives 5 % 3
// = 2, Right, and in VerticalOf 5 / 3 = 1, Middle. Reordering the enum would break both functions.
HorizontalAlignment HorizontalOf(TextAnchor anchor) {
    switch (static_cast<int>(anchor) % 3) {
        case 0:
            return HorizontalAlignment::Left;
        case 1:
            return HorizontalAlignment::Center;
        default:
            return HorizontalAlignment::Right;
    }
}

VerticalAlignment VerticalOf(TextAnchor anchor) {
    switch (static_cast<int>(anchor) / 3) {
        case 0:
            return VerticalAlignment::Top;
        case 1:
            return VerticalAlignment::Middle;
        default:
            return VerticalAlignment::Bottom;
    }
}

}  // namespace

// Takes over the settings only. The computed layout, the queued flag and the reported sizes belong
// to the source object and are not carried across.
Text::Text(const Text& other)
    : Graphic(other),
      ILayoutElement(other),
      mText(other.mText),
      mFont(other.mFont),
      mFontSize(other.mFontSize),
      mFontStyle(other.mFontStyle),
      mAlignment(other.mAlignment),
      mLineSpacing(other.mLineSpacing),
      mRichText(other.mRichText),
      mHorizontalOverflow(other.mHorizontalOverflow),
      mVerticalOverflow(other.mVerticalOverflow),
      mBestFit(other.mBestFit),
      mBestFitMin(other.mBestFitMin),
      mBestFitMax(other.mBestFitMax) {}

void Text::Changed() {
    mLayoutDirty = true;
    // Several setters in a row share one queued check. An inactive text just stays dirty until
    // something calls UpdateLayout.
    if (mCheckQueued || !isActiveAndEnabled()) {
        return;
    }
    if (UISystem* system = uiSystem()) {
        mCheckQueued = true;
        system->QueueLayoutCheck(this);
    }
}

void Text::CheckLayoutInputs() {
    // Cleared before the work, so a change made from here on can queue a new check.
    mCheckQueued = false;
    UpdateLayout();
    const TextMetrics& m = mLayout.Metrics();
    // A change that leaves the preferred size alone, such as another alignment might, needs new
    // vertices but no rebuild of the surrounding layout.
    if (m.preferredWidth != mReportedWidth || m.preferredHeight != mReportedHeight) {
        mReportedWidth = m.preferredWidth;
        mReportedHeight = m.preferredHeight;
        SetLayoutDirty();
    }
}

void Text::SetText(std::string_view text) {
    if (text != mText) {
        mText.assign(text.begin(), text.end());
        Changed();
    }
}

void Text::SetFont(std::shared_ptr<UIFont> font) {
    if (font != mFont) {
        mFont = std::move(font);
        // Glyph pages belong to the font, so the textures to draw with change along with it.
        SetMaterialDirty();
        Changed();
    }
}

void Text::SetFontSize(int size) {
    // Clamped before the comparison, so asking for 0 when the size is already 1 changes nothing.
    size = std::max(size, 1);
    if (size != mFontSize) {
        mFontSize = size;
        Changed();
    }
}

void Text::SetFontStyle(GlyphStyle style) {
    if (style != mFontStyle) {
        mFontStyle = style;
        Changed();
    }
}

void Text::SetAlignment(TextAnchor alignment) {
    if (alignment != mAlignment) {
        mAlignment = alignment;
        Changed();
    }
}

void Text::SetLineSpacing(float spacing) {
    if (spacing != mLineSpacing) {
        mLineSpacing = spacing;
        Changed();
    }
}

void Text::SetSupportRichText(bool rich) {
    if (rich != mRichText) {
        mRichText = rich;
        Changed();
    }
}

void Text::SetHorizontalOverflow(HorizontalOverflow overflow) {
    if (overflow != mHorizontalOverflow) {
        mHorizontalOverflow = overflow;
        Changed();
    }
}

void Text::SetVerticalOverflow(VerticalOverflow overflow) {
    if (overflow != mVerticalOverflow) {
        mVerticalOverflow = overflow;
        Changed();
    }
}

void Text::SetResizeTextForBestFit(bool bestFit) {
    if (bestFit != mBestFit) {
        mBestFit = bestFit;
        Changed();
    }
}

void Text::SetResizeTextMinSize(int size) {
    size = std::max(size, 1);
    if (size != mBestFitMin) {
        mBestFitMin = size;
        Changed();
    }
}

void Text::SetResizeTextMaxSize(int size) {
    size = std::max(size, 1);
    if (size != mBestFitMax) {
        mBestFitMax = size;
        Changed();
    }
}

void Text::OnRectTransformDimensionsChange() {
    Graphic::OnRectTransformDimensionsChange();
    // No check is queued here; the new box is picked up by the next call of UpdateLayout, at the
    // latest in PrepareForDraw.
    mLayoutDirty = true;
}

// The pointer is borrowed from mFont or from the UI system's default font, and is null when
// neither exists.
UIFont* Text::ResolveFont() const {
    if (mFont) {
        return mFont.get();
    }
    UISystem* system = uiSystem();
    return system != nullptr ? system->defaultFont().get() : nullptr;
}

bool Text::UpdateLayout() {
    UIFont* font = ResolveFont();
    const Canvas* c = canvas();
    const float scale = c != nullptr ? c->scaleFactor() : 1.0f;
    // Scale and font are compared as well as the flag, because the canvas scale and the default
    // font can change without a setter of this class being called.
    if (!mLayoutDirty && scale == mLayoutScale && font == mLayoutFont) {
        return false;
    }
    // The inputs are recorded even when there is no font. A font that turns up later differs from
    // the stored null and so starts a layout by itself.
    mLayoutDirty = false;
    mLayoutScale = scale;
    mLayoutFont = font;
    if (font == nullptr) {
        return false;
    }
    const RectTransform* rt = rectTransform();
    const Rect r = rt != nullptr ? rt->rect() : Rect{};
    TextSettings settings;
    settings.fontSize = mFontSize;
    settings.style = mFontStyle;
    // The box is in local space with the pivot at the origin, so the quads can go into the mesh
    // without an offset.
    settings.box = {r.x, r.y, r.width, r.height};
    settings.horizontalAlignment = HorizontalOf(mAlignment);
    settings.verticalAlignment = VerticalOf(mAlignment);
    settings.lineSpacing = mLineSpacing;
    settings.horizontalOverflow = mHorizontalOverflow;
    settings.verticalOverflow = mVerticalOverflow;
    settings.richText = mRichText;
    settings.bestFit = mBestFit;
    // The setters allow a minimum above the maximum; 40 and 10 are used here as the range 10 to
    // 40.
    settings.bestFitMinSize = std::min(mBestFitMin, mBestFitMax);
    settings.bestFitMaxSize = std::max(mBestFitMin, mBestFitMax);
    settings.pixelsPerUnit = scale;
    settings.color = kUntagged;
    if (!mLayout.Update(font->layouter(), font->font(), mText, settings)) {
        return false;
    }
    ++mLayoutCount;
    SetVerticesDirty();
    return true;
}

const TextMetrics& Text::metrics() {
    UpdateLayout();
    return mLayout.Metrics();
}

// Returns the last computed value without refreshing it, so one of the CalculateLayoutInput calls
// or metrics() has to come first.
float Text::preferredWidth() const {
    return mLayout.Metrics().preferredWidth;
}

float Text::preferredHeight() const {
    return mLayout.Metrics().preferredHeight;
}

void Text::CalculateLayoutInputHorizontal() {
    UpdateLayout();
    // Recording the size here keeps CheckLayoutInputs from asking for another rebuild over a value
    // the layout has just been given.
    mReportedWidth = mLayout.Metrics().preferredWidth;
}

void Text::CalculateLayoutInputVertical() {
    // The horizontal pass may have changed the width the lines wrap at.
    UpdateLayout();
    mReportedHeight = mLayout.Metrics().preferredHeight;
}

void Text::PrepareForDraw() {
    UpdateLayout();
}

void Text::OnPopulateMesh(UIMesh& mesh) {
    // A start value that no quad may use as its page, or the first segment would not be opened.
    int page = -2;
    const Color tint = color();
    for (const GlyphQuad& quad : mLayout.Quads()) {
        // Quads keep their order, so pages 0, 0, 1, 0 give three segments rather than two.
        if (quad.page != page) {
            page = quad.page;
            mesh.BeginSegment(nullptr, page);
        }
        // Untagged glyphs take the text's colour; tagged ones their tag's, faded with the text.
        const Color glyph =
            quad.color == kUntagged ? tint : ToColor(quad.color) * Color(1.0f, 1.0f, 1.0f, tint.a);
        mesh.AddRect({quad.x0, quad.y0}, {quad.x1, quad.y1}, {quad.uv.u0, quad.uv.v0},
                     {quad.uv.u1, quad.uv.v1}, glyph);
    }
}

const Texture* Text::SegmentTexture(const UIMeshSegment& segment) const {
    UIFont* font = ResolveFont();
    UISystem* system = uiSystem();
    if (font == nullptr || system == nullptr) {
        return nullptr;
    }
    // The segment carries only a page number, so the texture is looked up when it is asked for.
    return font->PageTexture(segment.page, system->graphics());
}

}  // namespace engine
