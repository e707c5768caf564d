#pragma once
// Canvas: the root of a tree of UI graphics that is drawn (and hit by pointers) as one unit.
//
// - Render modes: ScreenSpaceOverlay draws on top of everything, after every camera, in screen pixels
//   (world units are pixels, origin at the lower-left corner); ScreenSpaceCamera places the canvas
//   planeDistance in front of worldCamera and sizes it to fill the camera's view, so it is drawn by that
//   camera in the Draw phase (the UI on its own camera above the game; without a camera it behaves as
//   an overlay); WorldSpace leaves the canvas's transform alone and is drawn by every camera that sees
//   its layer.
// - A root canvas (no enabled canvas above it) drives its own RectTransform in the screen modes: size
//   = screen (or camera viewport) pixels / scaleFactor, pivot at the centre. A CanvasScaler on the same
//   object sets scaleFactor.
// - Nested canvases batch their own graphics and draw above their parent's. With overrideSorting they
//   take their own sortingOrder (windows do this); otherwise they share the parent's.
// - Drawing: a canvas is a Renderer (engine/render). Every frame, before the cameras draw, the UI
//   system prepares each canvas — gathers its graphics in hierarchy order (after any change to the
//   tree), refills only dirty meshes, re-places only graphics that moved or changed tint or alpha, and
//   re-batches only when something changed. When a camera draws, each root canvas it draws adds one
//   MeshDraw per batch of itself and of its nested canvases: sortingOrder = the canvas's render order,
//   layer = the root canvas object's layer. Consecutive graphics that share material, texture and clip
//   rect share a batch. Graphics changed during the Draw phase show from the next frame (the draw
//   list holds pointers to what the batches were built from).
// - Main thread only.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/handle.h"
#include "engine/gfx/mesh.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Camera;
class CanvasGroup;
class DrawList;
class Graphic;
class GraphicRaycaster;
class Material;
class MaterialPropertyBlock;
class RectMask2D;
class Texture;
class UISystem;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Renderer, public RectTransformListener {
public:
    static constexpr bool kCopyable = true;

    Canvas() = default;
    Canvas(const Canvas& other);
    ~Canvas() override;

    RenderMode renderMode() const { return mRenderMode; }
    void SetRenderMode(RenderMode mode);
    // sortingOrder and sortingLayer (the layer's position in the layer order, lower draws first) are
    // the Renderer's.
    bool overrideSorting() const { return mOverrideSorting; }
    void SetOverrideSorting(bool overrideSorting) { mOverrideSorting = overrideSorting; }
    float planeDistance() const { return mPlaneDistance; }
    void SetPlaneDistance(float distance) { mPlaneDistance = distance; }
    Camera* worldCamera() const { return mWorldCamera.Get(); }
    void SetWorldCamera(Camera* camera) { mWorldCamera = camera; }
    // Screen pixels per canvas unit (root canvases; set by a CanvasScaler). Clamped to at least 0.0001.
    float scaleFactor() const;
    void SetScaleFactor(float scale);
    // Sprite pixels per canvas unit at scale 1 (sprites' own pixelsPerUnit is divided by it).
    float referencePixelsPerUnit() const { return mReferencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float value) { mReferencePixelsPerUnit = value > 0.0f ? value : 100.0f; }

    // The nearest enabled canvas above this one (null for a root canvas).
    Canvas* parentCanvas() const;
    bool isRootCanvas() const { return parentCanvas() == nullptr; }
    Canvas* rootCanvas() const;
    // The sorting order the canvas draws with: its own for roots and overriding canvases, else the
    // parent's.
    int renderOrder() const;
    int renderSortingLayer() const;
    // The camera that draws (and raycasts) this canvas: the root's camera in ScreenSpaceCamera and
    // WorldSpace modes; null for overlays (and for a camera mode canvas without a camera).
    Camera* eventCamera() const;
    RectTransform* rectTransform() const;

    // The graphics this canvas drew at its last preparation, in draw order (nested canvases excluded).
    std::span<Graphic* const> graphics() const { return mDrawn; }
    int batchCount() const { return static_cast<int>(mBatchCount); }
    // Graphics whose vertices were refilled or re-placed at the last preparation (for tests and stats).
    int rebuiltGraphics() const { return mRebuiltGraphics; }
    // How often this canvas has gathered its graphics again since it was made (a tree change does it).
    int structureRebuilds() const { return mStructureRebuilds; }

    // The tree under the canvas changed (graphics added, removed, reordered, groups or masks changed).
    // Forgets the gathered graphics at once (one of them may be about to be freed).
    void MarkStructureDirty();

    // Renderer: a root canvas adds its own and its nested canvases' batches when `camera` draws it.
    void AppendDraws(DrawList& list, const Camera& camera) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTransformParentChanged() override;
    void OnRectTransformDimensionsChange() override {}
    void VisitReferences(ReferenceVisitor& visit) override;

private:
    // The canvas whose sorting this one draws with: itself when it overrides sorting, else the nearest
    // ancestor that does, or the root.
    const Canvas& SortingCanvas() const;
    friend struct UIPrefabAccess;  // the prefab loader sets the reference fields
    friend class UISystem;
    friend class Graphic;
    friend class EventSystem;

    struct Entry {
        Graphic* graphic = nullptr;
        std::uint32_t groupBegin = 0;  // into mGroups
        std::uint32_t groupCount = 0;
        const RectMask2D* mask = nullptr;  // the innermost clip mask above the graphic
    };
    struct Batch {
        const Material* material = nullptr;
        const Texture* texture = nullptr;
        const MaterialPropertyBlock* properties = nullptr;
        Mesh mesh;
    };

    // Root canvases: place and size the rect for the screen (or camera) and the scale factor.
    void UpdateRootPlacement(glm::vec2 screenSize);
    // Re-gathers the graphics when the tree changed; cheap otherwise.
    void EnsureStructure();
    void RebuildStructure();
    // Refills dirty meshes and re-places changed graphics; returns whether any geometry changed.
    void PrepareGraphics();
    void BuildBatches();
    void AddBatches(DrawList& list, int layer) const;
    // Whether `camera` draws this (root) canvas; null asks for the overlay.
    bool DrawnBy(const Camera* camera) const;
    void Register();
    void Unregister();

    RenderMode mRenderMode = RenderMode::ScreenSpaceOverlay;
    bool mOverrideSorting = false;
    float mPlaneDistance = 100.0f;
    Handle<Camera> mWorldCamera;
    float mScaleFactor = 1.0f;
    float mReferencePixelsPerUnit = 100.0f;

    UISystem* mSystem = nullptr;
    bool mRegistered = false;
    bool mStructureDirty = true;
    bool mGeometryDirty = true;
    std::vector<Entry> mEntries;
    std::vector<const CanvasGroup*> mGroups;
    std::vector<Graphic*> mDrawn;
    std::vector<Batch> mBatches;
    std::size_t mBatchCount = 0;
    int mRebuiltGraphics = 0;
    int mStructureRebuilds = 0;
    // Refreshed by the UI system at every preparation, so the hot paths (sorting, drawing,
    // raycasting) need not walk the hierarchy: the sibling indices from the scene root down to the
    // canvas's object (the tie-break among canvases), the root, the render order and layer, and the
    // raycaster that covers the canvas.
    std::vector<int> mHierarchyPath;
    Handle<Canvas> mCachedRoot;
    int mCachedOrder = 0;
    int mCachedLayer = 0;
    Handle<GraphicRaycaster> mCachedRaycaster;
};

}  // namespace engine
