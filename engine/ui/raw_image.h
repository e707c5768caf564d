#pragma once
// RawImage: draws a texture (any Texture: a picture or a render texture) over its rect, showing the
// part of it given by uvRect (in texture coordinates; 0,0,1,1 is the whole texture). Main thread only.

#include <memory>

#include "engine/ui/graphic.h"

namespace engine {

class RawImage : public Graphic {
public:
    static constexpr bool kCopyable = true;

    RawImage() = default;
    RawImage(const RawImage& other) = default;

    const std::shared_ptr<const Texture>& texture() const { return mTexture; }
    void SetTexture(std::shared_ptr<const Texture> texture);
    const Rect& uvRect() const { return mUvRect; }
    void SetUvRect(const Rect& uvRect);
    // Sizes the rect to the texture's pixel size (keeping anchors).
    void SetNativeSize();

    const Texture* mainTexture() const override { return mTexture.get(); }

protected:
    void OnPopulateMesh(UIMesh& mesh) override;

private:
    std::shared_ptr<const Texture> mTexture;
    Rect mUvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
