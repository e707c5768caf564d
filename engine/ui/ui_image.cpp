/*
 * Turns a sprite and its display settings into UI geometry, and answers layout and pointer queries
 * about the same picture. Setters compare before storing and mark dirty just what the change
 * affects; the mesh is then built in OnPopulateMesh, which picks a builder by image type. Sizes
 * pass from sprite pixels to canvas units through pixelsPerUnit(), so layout, borders and native
 * size agree. Pointer tests run the other way, from a screen point to a local point, to texture
 * coordinates, to one pixel's alpha.
 */
#include "engine/ui/ui_image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_utility.h"

namespace engine {

void UIImage::SetSprite(std::shared_ptr<const Sprite> sprite) {
    if (sprite == mSprite) {
        return;
    }
    // Swapping between sprites of one size (a button's states) needs no new layout.
    const bool sameSize = sprite && mSprite && sprite->rect.width == mSprite->rect.width &&
                          sprite->rect.height == mSprite->rect.height &&
                          sprite->pixelsPerUnit == mSprite->pixelsPerUnit &&
                          sprite->border == mSprite->border;
    // The size comparison has to come before this move, which replaces the old sprite and empties
    // the argument. Gaining or losing a sprite counts as a size change.
    mSprite = std::move(sprite);
    SetVerticesDirty();
    SetMaterialDirty();
    if (!sameSize) {
        SetLayoutDirty();
    }
}

void UIImage::SetType(ImageType type) {
    if (type != mType) {
        mType = type;
        SetVerticesDirty();
        // Layout depends on the type because Sliced reports its borders as the minimum size, while
        // the other types report 0.
        SetLayoutDirty();
    }
}

void UIImage::SetPreserveAspect(bool preserve) {
    if (preserve != mPreserveAspect) {
        mPreserveAspect = preserve;
        SetVerticesDirty();
    }
}

void UIImage::SetFillCenter(bool fill) {
    if (fill != mFillCenter) {
        mFillCenter = fill;
        SetVerticesDirty();
    }
}

void UIImage::SetFillMethod(FillMethod method) {
    if (method != mFillMethod) {
        mFillMethod = method;
        // An origin number names a different edge under each method (1 is right, top or right), so
        // the old one is not carried over. Set the method first, then the origin.
        mFillOrigin = 0;
        SetVerticesDirty();
    }
}

void UIImage::SetFillAmount(float amount) {
    // Clamping before the comparison means that repeated values past the end, such as 1.2 and then
    // 1.5, do not rebuild the mesh.
    const float clamped = std::clamp(amount, 0.0f, 1.0f);
    if (clamped != mFillAmount) {
        mFillAmount = clamped;
        SetVerticesDirty();
    }
}

void UIImage::SetFillClockwise(bool clockwise) {
    if (clockwise != mFillClockwise) {
        mFillClockwise = clockwise;
        SetVerticesDirty();
    }
}

void UIImage::SetFillOrigin(int origin) {
    if (origin != mFillOrigin) {
        mFillOrigin = origin;
        SetVerticesDirty();
    }
}

// Dividing sprite pixels by this gives canvas units: a sprite at 200 pixels per unit on a canvas
// with reference 100 yields 2, so 64 pixels become 32 units. A missing sprite or canvas counts as
// 100.
float UIImage::pixelsPerUnit() const {
    const float spritePpu = mSprite ? mSprite->pixelsPerUnit : 100.0f;
    const Canvas* c = canvas();
    const float reference = c != nullptr ? c->referencePixelsPerUnit() : 100.0f;
    return spritePpu / reference;
}

void UIImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!mSprite || rt == nullptr) {
        return;
    }
    const float ppu = pixelsPerUnit();
    rt->SetSizeWithCurrentAnchors(RectAxis::Horizontal, static_cast<float>(mSprite->rect.width) / ppu);
    rt->SetSizeWithCurrentAnchors(RectAxis::Vertical, static_cast<float>(mSprite->rect.height) / ppu);
    SetAllDirty();
}

const Texture* UIImage::mainTexture() const {
    return mSprite ? mSprite->texture.get() : nullptr;
}

float UIImage::minWidth() const {
    if (mSprite && mType == ImageType::Sliced) {
        // The left and right borders side by side, the narrowest width at which neither has to
        // shrink. minHeight() does the same with bottom and top.
        return (mSprite->border.x + mSprite->border.z) / pixelsPerUnit();
    }
    return 0.0f;
}

float UIImage::preferredWidth() const {
    return mSprite ? static_cast<float>(mSprite->rect.width) / pixelsPerUnit() : 0.0f;
}

float UIImage::minHeight() const {
    if (mSprite && mType == ImageType::Sliced) {
        return (mSprite->border.y + mSprite->border.w) / pixelsPerUnit();
    }
    return 0.0f;
}

float UIImage::preferredHeight() const {
    return mSprite ? static_cast<float>(mSprite->rect.height) / pixelsPerUnit() : 0.0f;
}

Rect UIImage::DrawingRect() const {
    const RectTransform* rt = rectTransform();
    if (rt == nullptr) {
        return {};
    }
    Rect r = rt->rect();
    // Sliced ignores preserveAspect because its middle is meant to stretch. The height checks keep
    // both ratios below from dividing by zero.
    if (!mPreserveAspect || !mSprite || mType == ImageType::Sliced ||
        static_cast<float>(mSprite->rect.height) <= 0.0f || r.height <= 0.0f) {
        return r;
    }
    const float spriteRatio =
        static_cast<float>(mSprite->rect.width) / static_cast<float>(mSprite->rect.height);
    const float rectRatio = r.width / r.height;
    const glm::vec2 pivot = rt->pivot();
    // The sprite is relatively wider than the rect, so width is kept and height reduced; the pivot
    // shares out the spare space. A 200x100 sprite in a 100x100 rect with pivot y 0.5 becomes 50
    // high and moves up by 25.
    if (spriteRatio > rectRatio) {
        const float height = r.width / spriteRatio;
        r.y += (r.height - height) * pivot.y;
        r.height = height;
    } else {
        const float width = r.height * spriteRatio;
        r.x += (r.width - width) * pivot.x;
        r.width = width;
    }
    return r;
}

glm::vec4 UIImage::LocalBorders() const {
    if (!mSprite) {
        return glm::vec4(0.0f);
    }
    return mSprite->border / pixelsPerUnit();
}

void UIImage::OnPopulateMesh(UIMesh& mesh) {
    const Rect r = DrawingRect();
    // Packed as the low corner in x, y and the high corner in z, w. Without a sprite the full 0..1
    // range is used.
    const glm::vec4 uv = mSprite ? mSprite->Uv() : glm::vec4(0.0f, 0.0f, 1.0f, 1.0f);
    switch (mType) {
        case ImageType::Simple:
            PopulateSimple(mesh, r, uv);
            break;
        case ImageType::Sliced:
            PopulateSliced(mesh, r, uv);
            break;
        case ImageType::Filled:
            PopulateFilled(mesh, r, uv);
            break;
    }
}

void UIImage::PopulateSimple(UIMesh& mesh, const Rect& r, const glm::vec4& uv) const {
    mesh.AddRect(r.min(), r.max(), {uv.x, uv.y}, {uv.z, uv.w}, color());
}

void UIImage::PopulateSliced(UIMesh& mesh, const Rect& r, const glm::vec4& uv) const {
    // Without borders there are no nine cells to build, so the picture is one quad and fillCenter
    // has no effect.
    if (!mSprite || mSprite->border == glm::vec4(0.0f)) {
        PopulateSimple(mesh, r, uv);
        return;
    }
    glm::vec4 border = LocalBorders();
    // Borders larger than the rect shrink in proportion, so the corners still meet.
    for (int axis = 0; axis < 2; ++axis) {
        // Components 0 and 2 are left and right, 1 and 3 bottom and top. Borders of 30 and 10 in a
        // width of 20 get scale 20 / 40 = 0.5 and become 15 and 5.
        const float combined = border[axis] + border[axis + 2];
        const float size = axis == 0 ? r.width : r.height;
        if (combined > size && combined > 0.0f) {
            const float scale = size / combined;
            border[axis] *= scale;
            border[axis + 2] *= scale;
        }
    }
    const glm::vec2 textureSize = glm::max(glm::vec2(mSprite->textureSize), glm::vec2(1.0f));
    // Texture coordinates span the whole texture, so borders are divided by its size and not by
    // the sprite's rect. They come from the unshrunk borders: a shrunk corner still shows its full
    // piece of the picture. The minimum of 1 avoids dividing by zero.
    const glm::vec4 borderUv = mSprite->border / glm::vec4(textureSize, textureSize);
    const float xs[4] = {r.xMin(), r.xMin() + border.x, r.xMax() - border.z, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + border.y, r.yMax() - border.w, r.yMax()};
    const float us[4] = {uv.x, uv.x + borderUv.x, uv.z - borderUv.z, uv.z};
    const float vs[4] = {uv.y, uv.y + borderUv.y, uv.w - borderUv.w, uv.w};
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            if (!mFillCenter && x == 1 && y == 1) {
                continue;
            }
            // A zero border, or a middle squeezed out by shrunk borders, leaves a cell with no
            // area; it gets no quad.
            if (xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y]) {
                continue;
            }
            mesh.AddRect({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]}, {us[x + 1], vs[y + 1]},
                         color());
        }
    }
}

void UIImage::PopulateFilled(UIMesh& mesh, const Rect& r, const glm::vec4& uv) const {
    if (mFillAmount <= 0.0f) {
        return;
    }
    if (mFillMethod == FillMethod::Horizontal || mFillMethod == FillMethod::Vertical) {
        const int axis = mFillMethod == FillMethod::Horizontal ? 0 : 1;
        glm::vec2 lo = r.min();
        glm::vec2 hi = r.max();
        glm::vec2 uvLo(uv.x, uv.y);
        glm::vec2 uvHi(uv.z, uv.w);
        // Positions and texture coordinates are cut by the same fraction, so the picture is
        // cropped rather than squeezed. For x from 0 to 200 and an amount of 0.25, origin 1 keeps
        // 150..200 and any other value keeps 0..50.
        if (mFillOrigin == 1) {
            lo[axis] = hi[axis] - (hi[axis] - lo[axis]) * mFillAmount;
            uvLo[axis] = uvHi[axis] - (uvHi[axis] - uvLo[axis]) * mFillAmount;
        } else {
            hi[axis] = lo[axis] + (hi[axis] - lo[axis]) * mFillAmount;
            uvHi[axis] = uvLo[axis] + (uvHi[axis] - uvLo[axis]) * mFillAmount;
        }
        mesh.AddRect(lo, hi, uvLo, uvHi, color());
        return;
    }
    // A full turn covers the whole rect, so a plain quad replaces the fan.
    if (mFillAmount >= 1.0f) {
        PopulateSimple(mesh, r, uv);
        return;
    }
    // Radial: a fan from the centre over the boundary of the normalised square [-1, 1]^2, from the
    // origin's direction, through the corners the sweep passes, to the end direction.
    constexpr float kPi = std::numbers::pi_v<float>;
    // Angles run counter-clockwise from +x, indexed by origin: bottom -90, right 0, top 90, left
    // 180 degrees. Other origins are clamped to this range.
    const float starts[4] = {-kPi * 0.5f, 0.0f, kPi * 0.5f, kPi};
    const float start = starts[std::clamp(mFillOrigin, 0, 3)];
    const float direction = mFillClockwise ? -1.0f : 1.0f;
    const float sweep = mFillAmount * 2.0f * kPi;
    const glm::vec2 center = r.center();
    const glm::vec2 half = r.size() * 0.5f;
    // Maps a point of the square to the rect and to the sprite's texture area alike: (-1, -1) is
    // the low corner, (0, 0) the centre, (1, 1) the high corner.
    auto vertexAt = [&](glm::vec2 n) {
        const glm::vec2 t = (n + 1.0f) * 0.5f;
        return UIVertex{{center.x + n.x * half.x, center.y + n.y * half.y, 0.0f},
                        {uv.x + (uv.z - uv.x) * t.x, uv.y + (uv.w - uv.y) * t.y},
                        color()};
    };
    auto boundary = [](float angle) {
        const glm::vec2 d(std::cos(angle), std::sin(angle));
        // Dividing by the larger component pushes the direction out to the square's edge: 45
        // degrees gives (0.707, 0.707), which becomes (1, 1). That component is at least about
        // 0.707, so it cannot be zero.
        return d / std::max(std::abs(d.x), std::abs(d.y));
    };
    const std::uint32_t centerIndex = mesh.AddVertex(vertexAt({0.0f, 0.0f}));
    std::uint32_t previous = mesh.AddVertex(vertexAt(boundary(start)));
    // Corners lie at 45 + k * 90 degrees; walk them in the sweep's direction.
    const float firstCorner = [&] {
        // The distance from the start to the first corner in the sweep direction.
        const float quarter = kPi * 0.5f;
        float a = (direction > 0.0f ? (kPi * 0.25f - start) : (start - kPi * 0.25f));
        // fmod keeps the sign of its input, so a negative distance is moved up by one quarter.
        // From the left origin counter-clockwise, 45 - 180 = -135 leaves -45, which becomes 45
        // degrees.
        a = std::fmod(a, quarter);
        if (a <= 1.0e-6f) {
            a += quarter;
        }
        return a;
    }();
    // Each corner passed needs its own vertex, or a triangle would cut across it. An amount of 0.5
    // sweeps 180 degrees, passing corners at 45 and 135, so three triangles result. The tolerance
    // drops a corner that coincides with the end and would add an empty triangle.
    for (float next = firstCorner; next < sweep - 1.0e-6f; next += kPi * 0.5f) {
        const std::uint32_t corner = mesh.AddVertex(vertexAt(boundary(start + direction * next)));
        mesh.AddTriangle(centerIndex, previous, corner);
        previous = corner;
    }
    const std::uint32_t last = mesh.AddVertex(vertexAt(boundary(start + direction * sweep)));
    mesh.AddTriangle(centerIndex, previous, last);
}

bool UIImage::LocalToTexture(glm::vec2 local, glm::vec2& uvOut) const {
    // Requires a sprite; IsRaycastLocationValid() returns before calling this when there is none.
    const glm::vec4 uv = mSprite->Uv();
    glm::vec2 t;
    if (mType == ImageType::Sliced && mSprite->border != glm::vec4(0.0f)) {
        const RectTransform* rt = rectTransform();
        const Rect r = rt != nullptr ? rt->rect() : Rect{};
        const glm::vec4 border = LocalBorders();
        const glm::vec2 spriteSize(static_cast<float>(mSprite->rect.width),
                                   static_cast<float>(mSprite->rect.height));
        // Each axis is mapped in three pieces to a sprite pixel, then normalised. With a rect 100
        // wide, borders of 10 at one pixel per unit and a sprite 30 wide, a point 30 from the left
        // is (30 - 10) / 80 = 0.25 through the middle: pixel 10 + 0.25 * 10 = 12.5, or about 0.417
        // of the sprite.
        for (int axis = 0; axis < 2; ++axis) {
            const float lo = r.min()[axis];
            const float hi = r.max()[axis];
            const float p = local[axis];
            const float b0 = border[axis];
            const float b1 = border[axis + 2];
            const float s0 = mSprite->border[axis];
            const float s1 = mSprite->border[axis + 2];
            float pixel;
            if (p < lo + b0) {
                pixel = b0 > 0.0f ? (p - lo) / b0 * s0 : 0.0f;
            } else if (p > hi - b1) {
                pixel = spriteSize[axis] - (b1 > 0.0f ? (hi - p) / b1 * s1 : 0.0f);
            } else {
                const float middle = hi - b1 - (lo + b0);
                const float f = middle > 0.0f ? (p - lo - b0) / middle : 0.0f;
                pixel = s0 + f * (spriteSize[axis] - s0 - s1);
            }
            t[axis] = spriteSize[axis] > 0.0f ? pixel / spriteSize[axis] : 0.0f;
        }
    } else {
        t = DrawingRect().PointToNormalized(local);
    }
    // A point beyond the rect's edge falls outside 0..1, and uvOut is then left unwritten.
    if (t.x < 0.0f || t.x > 1.0f || t.y < 0.0f || t.y > 1.0f) {
        return false;
    }
    uvOut = {uv.x + (uv.z - uv.x) * t.x, uv.y + (uv.w - uv.y) * t.y};
    return true;
}

bool UIImage::IsRaycastLocationValid(glm::vec2 screenPoint, const Camera* eventCamera) const {
    // The cheap answers come first: a threshold of 0 accepts every point without a lookup, and one
    // above 1 rejects them all because no alpha can reach it.
    if (mAlphaThreshold <= 0.0f) {
        return true;
    }
    if (mAlphaThreshold > 1.0f) {
        return false;
    }
    if (!mSprite) {
        return true;
    }
    const engine::Image* picture = mSprite->pixels.get();
    if (picture == nullptr) {
        if (!mWarnedUnreadable) {
            // Kept per image and mutable, so this const test, which can run for every pointer
            // query, logs just once.
            mWarnedUnreadable = true;
            LogLine(LogSeverity::Warning,
                    "UI: image '" + name() +
                        "' tests alpha on a sprite that keeps no pixels; the whole rect catches pointers");
        }
        return true;
    }
    const RectTransform* rt = rectTransform();
    if (rt == nullptr) {
        return true;
    }
    glm::vec2 local;
    glm::vec2 uv;
    // The order matters: the texture lookup needs the local point that the first call writes, and
    // uv is set only when both succeed.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, screenPoint, eventCamera, local) ||
        !LocalToTexture(local, uv)) {
        return false;
    }
    // A coordinate of exactly 1 would land one past the last pixel: at width 64 it gives 64,
    // clamped to 63.
    const int x =
        std::clamp(static_cast<int>(uv.x * static_cast<float>(picture->Width())), 0, picture->Width() - 1);
    const int y =
        std::clamp(static_cast<int>(uv.y * static_cast<float>(picture->Height())), 0, picture->Height() - 1);
    // An alpha equal to the threshold still catches the pointer. At 0.5, a stored 128 passes
    // (0.502) and 127 does not (0.498).
    return static_cast<float>(picture->At(x, y).a) / 255.0f >= mAlphaThreshold;
}

}  // namespace engine
