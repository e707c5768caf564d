#pragma once
// Graphic: the base of everything a canvas draws (Image, RawImage, Text). A graphic fills a UIMesh in
// its rect's local space when its vertices are dirty; its canvas moves that mesh into canvas space,
// applies colour tint, canvas-group alpha and clipping, and batches it (canvas.h).
//
// Contracts:
// - Setters that change the picture mark the vertices dirty; the mesh is rebuilt once, when the canvas
//   next prepares its draw, and only for dirty graphics. Moving, tinting or fading a graphic re-places
//   its cached vertices without refilling them.
// - color is the graphic's own colour (it goes into the vertices); the tint of CrossFadeColor and the
//   alpha of canvas groups multiply it when drawing and never change color().
// - raycastTarget: whether the graphic can be hit by pointer raycasts. A transparent graphic still
//   catches pointers (a click-catching background), a hidden or culled one does not.
// - material: null draws with the UI system's default material ("UI/Default"). Property overrides
//   (PropertyOverrides) apply to this graphic only; a graphic with overrides is drawn in a batch of its
//   own.
// - Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/gfx/color.h"
#include "engine/gfx/property_sheet.h"
#include "engine/ui/raycast_filter.h"
#include "engine/ui/rect.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_mesh.h"

namespace engine {

class Canvas;
class Material;
class RectMask2D;
class Texture;
class UISystem;
class Camera;

class Graphic : public Component, public RectTransformListener {
public:
    static constexpr bool kCopyable = true;

    ~Graphic() override;

    const Color& color() const { return mColor; }
    void SetColor(const Color& color);
    // Sets only the alpha of color().
    void SetAlpha(float alpha);

    bool raycastTarget() const { return mRaycastTarget; }
    void SetRaycastTarget(bool raycastTarget) { mRaycastTarget = raycastTarget; }

    // The graphic's own material, or null for the default.
    const std::shared_ptr<Material>& material() const { return mMaterial; }
    void SetMaterial(std::shared_ptr<Material> material);
    // The material the canvas draws with: the graphic's own, else the UI system's default (null when no
    // graphics device is attached).
    const Material* materialForRendering() const;
    // Values that override the material's for this graphic alone. Created on first use.
    MaterialPropertyBlock& PropertyOverrides();
    bool hasPropertyOverrides() const { return mOverrides != nullptr; }
    void ClearPropertyOverrides();

    RectTransform* rectTransform() const;
    // The canvas that draws this graphic (the nearest enabled canvas above it), or null.
    Canvas* canvas() const;
    // Position in its canvas's draw order at the last preparation (later draws on top); -1 when the
    // graphic was not drawn (inactive, culled by a clip mask, or no canvas).
    int depth() const { return mDepth; }

    void SetVerticesDirty();
    void SetMaterialDirty();
    // Asks the layout system to lay out the rect (and the groups it sits in) again.
    void SetLayoutDirty();
    void SetAllDirty();

    // Tints the graphic towards `target` over `duration` seconds (scaled or unscaled time); 0 is at
    // once. With useAlpha false only the tint's red, green and blue change.
    void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    const Color& tint() const { return mTint; }

    // Whether a pointer at screenPoint may hit this graphic: every ICanvasRaycastFilter from here up to
    // the first canvas with its own sorting (canvas groups from the innermost one that ignores parent
    // groups) must accept it. The point is assumed inside the rect; see GraphicRaycaster.
    virtual bool Raycast(glm::vec2 screenPoint, const Camera* eventCamera) const;

    // The mesh in local space, brought up to date first (a text lays itself out, dirty vertices are
    // refilled).
    const UIMesh& mesh();

    // The texture sampled by segments that do not name their own; null samples white.
    virtual const Texture* mainTexture() const { return nullptr; }
    // The texture of a mesh segment (text resolves its glyph pages here).
    virtual const Texture* SegmentTexture(const UIMeshSegment& segment) const;

protected:
    Graphic() = default;
    Graphic(const Graphic& other);

    // Fills the mesh in local space. The base draws the rect in color().
    virtual void OnPopulateMesh(UIMesh& mesh);
    // Called before the mesh is read (text lays itself out here); may mark the vertices dirty.
    virtual void PrepareForDraw() {}

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTransformParentChanged() override;
    void OnRectTransformDimensionsChange() override;

    UISystem* uiSystem() const;

private:
    friend class Canvas;
    friend class UISystem;

    // What the canvas did with the graphic last time (canvas.cpp).
    struct CanvasCache {
        glm::mat4 toCanvas{0.0f};
        Color multiply{-1.0f};
        std::uint64_t meshVersion = ~std::uint64_t{0};
        const RectMask2D* clip = nullptr;
        std::vector<glm::vec3> positions;
        std::vector<Color> colors;
        Rect bounds;
        bool culled = false;
    };

    // Advances a running cross-fade; false once it has finished.
    bool StepFade(float scaledDelta, float unscaledDelta);

    Color mColor{1.0f};
    bool mRaycastTarget = true;
    std::shared_ptr<Material> mMaterial;
    std::unique_ptr<MaterialPropertyBlock> mOverrides;
    UIMesh mMesh;
    std::uint64_t mMeshVersion = 0;
    bool mVerticesDirty = true;
    int mDepth = -1;
    Handle<Canvas> mCanvas;               // set by the canvas that gathered the graphic
    mutable Handle<RectTransform> mRect;  // the object's transform, as a rect (looked up once)
    mutable UISystem* mSystem = nullptr;
    CanvasCache mCache;

    Color mTint{1.0f};
    Color mTintFrom{1.0f};
    Color mTintTo{1.0f};
    float mTintElapsed = 0.0f;
    float mTintDuration = 0.0f;
    bool mTintUnscaled = false;
    bool mFading = false;
};

}  // namespace engine
