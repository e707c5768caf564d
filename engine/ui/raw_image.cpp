/*
 * Draws a texture, or the part of it chosen by the UV rect, as one tinted quad over the
 * component's rectangle; the setters mark the graphic dirty only when a value changes.
 */
#include "engine/ui/raw_image.h"

#include "engine/gfx/texture.h"

namespace engine {

void RawImage::SetTexture(std::shared_ptr<const Texture> texture) {
    if (texture != mTexture) {
        mTexture = std::move(texture);
        SetMaterialDirty();
        SetVerticesDirty();
    }
}

void RawImage::SetUvRect(const Rect& uvRect) {
    if (uvRect != mUvRect) {
        mUvRect = uvRect;
        // UV coordinates are stored in the vertices, so the material need not be marked.
        SetVerticesDirty();
    }
}

void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!mTexture || rt == nullptr) {
        return;
    }
    // A texture 200 pixels wide with a UV width of 0.5 gives 100.
    rt->SetSizeWithCurrentAnchors(RectAxis::Horizontal,
                                  static_cast<float>(mTexture->Width()) * mUvRect.width);
    rt->SetSizeWithCurrentAnchors(RectAxis::Vertical,
                                  static_cast<float>(mTexture->Height()) * mUvRect.height);
}

void RawImage::OnPopulateMesh(UIMesh& mesh) {
    const RectTransform* rt = rectTransform();
    if (rt == nullptr) {
        return;
    }
    const Rect r = rt->rect();
    mesh.AddRect(r.min(), r.max(), mUvRect.min(), mUvRect.max(), color());
}

}  // namespace engine
