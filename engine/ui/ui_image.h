#pragma once
// UIImage (the "Image" of prefabs; engine::Image is the CPU picture of engine/gfx): draws a sprite (or a
// plain colour without one) in its rect.
//
// Types:
// - Simple: the sprite stretched over the rect (preserveAspect fits it inside, placed by the pivot).
// - Sliced: nine-slice; the sprite's borders keep their size, the edges and centre stretch; borders
//   shrink proportionally when the rect is smaller than them; fillCenter false leaves the middle out.
// - Filled: only fillAmount (0..1) of the picture shows — Horizontal from the left or right,
//   Vertical from the bottom or top, or Radial360 sweeping a full turn around the centre from
//   fillOrigin (bottom, right, top, left), clockwise or not. The sweep is measured in the rect's
//   normalised square, so a quarter always reaches a corner's diagonal.
//
// As a layout element the image asks for the sprite's native size (nothing without a sprite). As a
// raycast filter it lets pointers through where the sprite's alpha is below
// alphaHitTestMinimumThreshold (0 = the whole rect catches them; needs a readable sprite, one that
// keeps its pixels, else the test is skipped with one log line). Main thread only.

#include <memory>

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_interfaces.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// fillOrigin values per method.
enum class OriginHorizontal { Left = 0, Right = 1 };
enum class OriginVertical { Bottom = 0, Top = 1 };
enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

class UIImage : public Graphic, public ILayoutElement, public ICanvasRaycastFilter {
public:
    static constexpr bool kCopyable = true;

    UIImage() = default;
    UIImage(const UIImage& other) = default;

    const std::shared_ptr<const Sprite>& sprite() const { return mSprite; }
    // The Sliced type draws with the sprite's nine-slice borders (Sprite::border; an atlas entry
    // carries them).
    void SetSprite(std::shared_ptr<const Sprite> sprite);
    // The sprite's borders (left, bottom, right, top, in texture pixels); zero without a sprite.
    glm::vec4 spriteBorder() const { return mSprite ? mSprite->border : glm::vec4(0.0f); }

    ImageType type() const { return mType; }
    void SetType(ImageType type);
    bool preserveAspect() const { return mPreserveAspect; }
    void SetPreserveAspect(bool preserve);
    bool fillCenter() const { return mFillCenter; }
    void SetFillCenter(bool fill);
    FillMethod fillMethod() const { return mFillMethod; }
    void SetFillMethod(FillMethod method);
    float fillAmount() const { return mFillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);
    bool fillClockwise() const { return mFillClockwise; }
    void SetFillClockwise(bool clockwise);
    int fillOrigin() const { return mFillOrigin; }
    void SetFillOrigin(int origin);
    float alphaHitTestMinimumThreshold() const { return mAlphaThreshold; }
    void SetAlphaHitTestMinimumThreshold(float threshold) { mAlphaThreshold = threshold; }

    // Sprite pixels per canvas unit: the sprite's pixelsPerUnit over the canvas's reference.
    float pixelsPerUnit() const;
    // Sizes the rect to the sprite's native size (keeping anchors); nothing without a sprite.
    void SetNativeSize();

    const Texture* mainTexture() const override;

    float minWidth() const override;
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1.0f; }
    float minHeight() const override;
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1.0f; }

    bool IsRaycastLocationValid(glm::vec2 screenPoint, const Camera* eventCamera) const override;

protected:
    void OnPopulateMesh(UIMesh& mesh) override;

private:
    // The rect the picture is drawn in (the rect, or the aspect-fitted part of it).
    Rect DrawingRect() const;
    glm::vec4 LocalBorders() const;
    void PopulateSimple(UIMesh& mesh, const Rect& r, const glm::vec4& uv) const;
    void PopulateSliced(UIMesh& mesh, const Rect& r, const glm::vec4& uv) const;
    void PopulateFilled(UIMesh& mesh, const Rect& r, const glm::vec4& uv) const;
    // Maps a local point to texture coordinates of the sprite, or false outside the picture.
    bool LocalToTexture(glm::vec2 local, glm::vec2& uvOut) const;

    std::shared_ptr<const Sprite> mSprite;
    ImageType mType = ImageType::Simple;
    bool mPreserveAspect = false;
    bool mFillCenter = true;
    FillMethod mFillMethod = FillMethod::Radial360;
    float mFillAmount = 1.0f;
    bool mFillClockwise = true;
    int mFillOrigin = 0;
    float mAlphaThreshold = 0.0f;
    mutable bool mWarnedUnreadable = false;
};

}  // namespace engine
