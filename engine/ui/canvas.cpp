// Canvas: settings, hierarchy, root placement and the per-frame preparation of its batches.
//
// Preparation keeps three levels of caching, so that a stable UI costs one pass of comparisons:
// - the list of graphics (with the canvas groups and clip mask that apply to each) is re-gathered only
//   after a change to the tree (MarkStructureDirty);
// - a graphic's local mesh is refilled only when its vertices are dirty (Graphic::mesh);
// - its canvas-space vertices are recomputed only when its mesh, its matrix relative to the canvas or
//   its colour multiplier (tint x group alpha) changed, and the batches only when any of that happened.
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/reference_visitor.h"
#include "engine/gfx/draw_list.h"
#include "engine/gfx/material.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/ui_camera.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

constexpr const char* kClipKeyword = "UI_CLIP_RECT";
// The property under which PrepareGraphics stores the mask's world rect in the override block of a
// graphic that has one.
const PropertyId kClipRectId = ShaderPropertyId("_ClipRect");

// Treats p as a point (w = 1) and ignores the matrix's bottom row, so it holds only for matrices
// without projection. The canvas and graphic transforms used here are of that kind.
glm::vec3 TransformAffine(const glm::mat4& m, const glm::vec3& p) {
    return glm::vec3(m[3]) + glm::vec3(m[0]) * p.x + glm::vec3(m[1]) * p.y + glm::vec3(m[2]) * p.z;
}

// The axis-aligned box of a rect after a transform, in 2-D.
Rect TransformRect(const glm::mat4& m, const Rect& r) {
    // All four corners are needed because a rotation can make any of them the extreme one. A rect
    // spanning 0..2 by 0..1, turned 90 degrees counter-clockwise, has corners (0,0), (-1,0),
    // (-1,2) and (0,2), so the box is -1..0 by 0..2.
    const glm::vec3 corners[4] = {
        TransformAffine(m, {r.xMin(), r.yMin(), 0.0f}), TransformAffine(m, {r.xMin(), r.yMax(), 0.0f}),
        TransformAffine(m, {r.xMax(), r.yMax(), 0.0f}), TransformAffine(m, {r.xMax(), r.yMin(), 0.0f})};
    glm::vec2 lo(corners[0]);
    glm::vec2 hi(corners[0]);
    for (const glm::vec3& c : corners) {
        lo = glm::min(lo, glm::vec2(c));
        hi = glm::max(hi, glm::vec2(c));
    }
    return Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
}

// Compares each axis on its own with an absolute tolerance, so rounding noise in a recomputed
// placement does not count as a move.
bool NearlyEqual(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = glm::abs(a - b);
    return d.x < 1.0e-4f && d.y < 1.0e-4f && d.z < 1.0e-4f;
}

}  // namespace

// Copies settings only. Registration, gathered graphics, batches and cached sorting keep their
// defaults, so the copy has to register itself when it is enabled and gathers its own graphics.
Canvas::Canvas(const Canvas& other)
    : Renderer(other),
      RectTransformListener(other),
      mRenderMode(other.mRenderMode),
      mOverrideSorting(other.mOverrideSorting),
      mPlaneDistance(other.mPlaneDistance),
      mWorldCamera(other.mWorldCamera),
      mScaleFactor(other.mScaleFactor),
      mReferencePixelsPerUnit(other.mReferencePixelsPerUnit) {}

Canvas::~Canvas() {
    Unregister();
}

void Canvas::SetRenderMode(RenderMode mode) {
    mRenderMode = mode;
}

// A nested canvas reports its root's factor; its own mScaleFactor has no effect while it has a
// parent canvas.
float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    return root != nullptr ? root->mScaleFactor : mScaleFactor;
}

// The floor keeps the division by the scale in UpdateRootPlacement finite when zero or a negative
// value is passed.
void Canvas::SetScaleFactor(float scale) {
    mScaleFactor = std::max(scale, 0.0001f);
}

// The search starts at the parent object, so a canvas can't find itself and the upward loops built
// on this method come to an end.
Canvas* Canvas::parentCanvas() const {
    const GameObject* go = gameObject();
    if (go == nullptr) {
        return nullptr;
    }
    return UISystem::FindCanvas(go->parent());
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* canvas = this;
    while (Canvas* parent = canvas->parentCanvas()) {
        canvas = parent;
    }
    return const_cast<Canvas*>(canvas);
}

// Climbs until a canvas overrides sorting or there is nothing above. With a root at order 0, a
// window overriding with order 10 and a plain canvas inside the window, the inner canvas draws
// with 10.
const Canvas& Canvas::SortingCanvas() const {
    const Canvas* canvas = this;
    while (!canvas->mOverrideSorting) {
        const Canvas* parent = canvas->parentCanvas();
        if (parent == nullptr) {
            break;
        }
        canvas = parent;
    }
    return *canvas;
}

int Canvas::renderOrder() const {
    return SortingCanvas().sortingOrder();
}

int Canvas::renderSortingLayer() const {
    return SortingCanvas().sortingLayer();
}

// A nested canvas's own render mode and camera are ignored here; the root decides for the whole
// tree.
Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    if (root->mRenderMode == RenderMode::ScreenSpaceOverlay) {
        return nullptr;
    }
    return root->mWorldCamera.Get();
}

bool Canvas::DrawnBy(const Camera* camera) const {
    switch (mRenderMode) {
        case RenderMode::ScreenSpaceOverlay:
            return camera == nullptr;
        case RenderMode::ScreenSpaceCamera:
            // With no world camera the handle gives null, which equals the null that stands for
            // the overlay pass. That is how a camera canvas without a camera comes to be drawn as
            // an overlay.
            return mWorldCamera.Get() == camera;
        case RenderMode::WorldSpace:
            return camera != nullptr;
    }
    return false;
}

void Canvas::AppendDraws(DrawList& list, const Camera& camera) {
    // Nested canvases are drawn by their root, in the UI system's order.
    if (mCachedRoot.Get() == this && DrawnBy(&camera) && mSystem != nullptr) {
        mSystem->AddRootDraws(*this, list);
    }
}

RectTransform* Canvas::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

void Canvas::VisitReferences(ReferenceVisitor& visit) {
    visit(mWorldCamera);
}

// ---- Lifecycle ----

void Canvas::Awake() {
    if (rectTransform() == nullptr) {
        // transform() may be a plain Transform, for which rectTransform() gives null; root
        // placement returns early without a RectTransform.
        gameObject()->AddComponent<RectTransform>();
    }
}

void Canvas::OnEnable() {
    Renderer::OnEnable();
    Register();
}

void Canvas::OnDisable() {
    Renderer::OnDisable();
    Unregister();
}

// Disabling, destroying and the destructor may all reach Unregister for one canvas. The
// mRegistered flag makes the later calls do nothing.
void Canvas::OnDestroy() {
    Unregister();
}

// The canvas groups and the outer clip mask are gathered from the objects above a canvas, so a new
// parent can change them for nested canvases too. mSystem is null until the first registration,
// when there is nothing to notify.
void Canvas::OnTransformParentChanged() {
    if (mSystem != nullptr) {
        mSystem->MarkAllCanvasesDirty();
    }
}

void Canvas::Register() {
    if (mRegistered) {
        return;
    }
    mSystem = &UISystem::Of(gameObject()->scene().runtime());
    mSystem->RegisterCanvas(this);
    mRegistered = true;
}

// The three lists hold raw pointers, so they are emptied now rather than at the next rebuild.
// mGeometryDirty is left alone because RebuildStructure sets it.
void Canvas::MarkStructureDirty() {
    mStructureDirty = true;
    mEntries.clear();
    mGroups.clear();
    mDrawn.clear();
}

void Canvas::Unregister() {
    if (!mRegistered) {
        return;
    }
    // Cleared before the calls below, so a nested call to Unregister returns at once.
    mRegistered = false;
    MarkStructureDirty();
    // With a count of zero AddBatches adds nothing, although the Batch objects stay allocated for
    // reuse.
    mBatchCount = 0;
    if (mSystem != nullptr) {
        mSystem->UnregisterCanvas(this);
    }
}

// ---- Root placement ----

void Canvas::UpdateRootPlacement(glm::vec2 screenSize) {
    if (mRenderMode == RenderMode::WorldSpace || !isRootCanvas()) {
        return;
    }
    RectTransform* rt = rectTransform();
    if (rt == nullptr) {
        return;
    }
    // Null both for overlays and for camera canvases without a camera; the two then share the
    // screen-pixel path below.
    const Camera* camera = mRenderMode == RenderMode::ScreenSpaceCamera ? mWorldCamera.Get() : nullptr;
    const glm::vec2 pixels = camera != nullptr ? glm::vec2(static_cast<float>(camera->pixelWidth()),
                                                           static_cast<float>(camera->pixelHeight()))
                                               : screenSize;
    // Must run before mScaleFactor is read below, so that this frame's size and world scale both
    // use the new, clamped factor.
    if (const auto* scaler = GetComponent<CanvasScaler>(); scaler != nullptr && scaler->enabled()) {
        SetScaleFactor(scaler->ComputeScaleFactor(pixels));
    }
    const float scale = mScaleFactor;
    rt->SetPivot({0.5f, 0.5f});
    // With both anchors at the same point the parent's size adds nothing, and the size delta is
    // the full size. For 1920x1080 pixels at scale 2 the rect is 960x540 units.
    rt->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rt->SetSizeDelta(pixels / scale);

    glm::vec3 position;
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float worldScale = scale;
    if (camera == nullptr) {
        // The pivot is the centre, so placing it at half the screen puts the lower-left corner at
        // the world origin.
        position = {pixels.x * 0.5f, pixels.y * 0.5f, 0.0f};
    } else {
        const Transform& view = *camera->transform();
        position = view.position() + UICameraForward(camera) * mPlaneDistance;
        rotation = view.rotation();
        // The height in world units that the camera sees at the plane distance; an orthographic
        // view has the same height at every distance.
        const float viewHeight =
            camera->orthographic()
                ? 2.0f * camera->orthographicSize()
                : 2.0f * mPlaneDistance * std::tan(glm::radians(camera->fieldOfView()) * 0.5f);
        // World units per pixel times pixels per canvas unit. An orthographic size of 5 sees 10
        // units; at 1080 pixels and scale 2 that gives 10 / 1080 * 2, about 0.0185, and the
        // 540-unit-high rect spans 10 world units again. The floor of 1 avoids dividing by a zero
        // pixel height.
        worldScale = viewHeight / std::max(pixels.y, 1.0f) * scale;
    }
    if (!NearlyEqual(rt->position(), position)) {
        rt->SetPosition(position);
    }
    if (rt->rotation() != rotation) {
        rt->SetRotation(rotation);
    }
    // The wanted scale is a world scale, so the parent's is divided out per axis: 1 under a parent
    // scaled by 2 becomes 0.5. An axis the parent scales to zero can't be compensated and takes
    // the value undivided.
    const glm::vec3 parentScale = rt->parent() != nullptr ? rt->parent()->lossyScale() : glm::vec3(1.0f);
    glm::vec3 local(worldScale);
    for (int i = 0; i < 3; ++i) {
        local[i] = parentScale[i] != 0.0f ? worldScale / parentScale[i] : worldScale;
    }
    if (!NearlyEqual(rt->localScale(), local)) {
        rt->SetLocalScale(local);
    }
}

// ---- Structure ----

void Canvas::EnsureStructure() {
    if (mStructureDirty) {
        RebuildStructure();
    }
}

void Canvas::RebuildStructure() {
    ++mStructureRebuilds;
    mStructureDirty = false;
    // Forces new batches even if no vertex changes, because reordering or removing graphics alters
    // the draw list alone.
    mGeometryDirty = true;
    mEntries.clear();
    mGroups.clear();
    GameObject* self = gameObject();
    // The dirty flag is already cleared, so an inactive canvas keeps an empty list until something
    // marks the structure dirty again.
    if (self == nullptr || !self->activeInHierarchy()) {
        return;
    }

    // Groups and the clip mask above the canvas apply to all of it.
    std::vector<const CanvasGroup*> stack;
    const RectMask2D* outerMask = nullptr;
    for (const GameObject* go = self->parent(); go != nullptr; go = go->parent()) {
        if (outerMask == nullptr) {
            if (const auto* mask = go->GetComponent<RectMask2D>();
                mask != nullptr && mask->isActiveAndEnabled()) {
                outerMask = mask;
            }
        }
        const auto* group = go->GetComponent<CanvasGroup>();
        if (group != nullptr && group->isActiveAndEnabled()) {
            stack.push_back(group);  // order does not matter: alphas multiply
            if (group->ignoreParentGroups()) {
                break;
            }
        }
    }

    // Depth first in child order; nested enabled canvases gather their own graphics.
    auto walk = [&](auto& self_, GameObject& go, const RectMask2D* mask, bool isRoot) -> void {
        if (!go.activeInHierarchy()) {
            return;
        }
        // The walk's starting object carries this very canvas, so the nested-canvas test has to be
        // skipped for it.
        if (!isRoot) {
            if (const auto* nested = go.GetComponent<Canvas>();
                nested != nullptr && nested->isActiveAndEnabled()) {
                return;
            }
        }
        const std::size_t stackSize = stack.size();
        std::vector<const CanvasGroup*> saved;
        if (const auto* group = go.GetComponent<CanvasGroup>();
            group != nullptr && group->isActiveAndEnabled()) {
            // A group that ignores its parents sets the inherited stack aside, so only it and the
            // groups below it affect this subtree. With groups A and B above, the graphics here
            // get just this group's alpha.
            if (group->ignoreParentGroups()) {
                saved.swap(stack);
            }
            stack.push_back(group);
        }
        if (const auto* own = go.GetComponent<RectMask2D>(); own != nullptr && own->isActiveAndEnabled()) {
            // mask is a by-value parameter, so the replacement reaches this object's graphics and
            // its children but not its siblings. The inner mask replaces the outer one; the two
            // are not intersected.
            mask = own;
        }
        for (std::size_t i = 0; i < go.componentCount(); ++i) {
            auto* graphic = dynamic_cast<Graphic*>(go.GetComponentAt(i));
            if (graphic == nullptr || !graphic->isActiveAndEnabled()) {
                continue;
            }
            Entry entry;
            entry.graphic = graphic;
            // Each graphic gets its own copy of the current stack as a slice of mGroups. Offsets
            // are stored because the vector may reallocate as it grows: with 5 items present and a
            // stack of 2, the slice is 5 and 6.
            entry.groupBegin = static_cast<std::uint32_t>(mGroups.size());
            entry.groupCount = static_cast<std::uint32_t>(stack.size());
            entry.mask = mask;
            mGroups.insert(mGroups.end(), stack.begin(), stack.end());
            mEntries.push_back(entry);
            graphic->mCanvas = this;
        }
        for (GameObject* child : go.children()) {
            self_(self_, *child, mask, false);
        }
        // Siblings must see the stack as it was on entry. If an ignoring group set a non-empty
        // stack aside, that one is swapped back; otherwise the one group pushed here is popped. An
        // ignoring group over an empty stack takes the second path.
        if (!saved.empty() || stack.size() != stackSize) {
            if (!saved.empty()) {
                stack.swap(saved);
            } else {
                stack.pop_back();
            }
        }
    };
    walk(walk, *self, outerMask, true);
}

// ---- Per-frame preparation ----

void Canvas::PrepareGraphics() {
    EnsureStructure();
    mRebuiltGraphics = 0;
    mDrawn.clear();
    const glm::mat4 toCanvas = transform()->worldToLocalMatrix();
    // Starts from the pending flag, so a structure rebuild or an earlier change not yet batched
    // isn't lost when nothing moves this frame.
    bool changed = mGeometryDirty;
    // By index: a graphic preparing itself must not be able to invalidate the walk.
    for (std::size_t index = 0; index < mEntries.size(); ++index) {
        const Entry entry = mEntries[index];
        Graphic& g = *entry.graphic;
        if (auto* rt = g.rectTransform()) {
            // Comes before the mesh and the matrix are read, so both reflect any change it makes.
            rt->SyncWithParent();
        }
        // mesh() refills dirty vertices, so it has to be called before mMeshVersion is compared
        // below.
        const UIMesh& mesh = g.mesh();
        // Relative to the canvas, so moving the canvas as a whole leaves the product unchanged
        // apart from rounding, and the cached vertices can stay.
        const glm::mat4 matrix = toCanvas * g.transform()->localToWorldMatrix();
        float alpha = 1.0f;
        for (std::uint32_t i = 0; i < entry.groupCount; ++i) {
            // Nested groups multiply: two at 0.5 give 0.25.
            alpha *= mGroups[entry.groupBegin + i]->alpha();
        }
        const Color multiply = g.mTint * Color(1.0f, 1.0f, 1.0f, alpha);
        Graphic::CanvasCache& cache = g.mCache;
        if (cache.meshVersion != g.mMeshVersion || cache.toCanvas != matrix || cache.multiply != multiply) {
            const auto& vertices = mesh.Vertices();
            cache.positions.resize(vertices.size());
            cache.colors.resize(vertices.size());
            // An empty mesh leaves these at zero, giving empty bounds at the canvas origin.
            glm::vec2 lo(0.0f);
            glm::vec2 hi(0.0f);
            for (std::size_t v = 0; v < vertices.size(); ++v) {
                const glm::vec3 p = TransformAffine(matrix, vertices[v].position);
                cache.positions[v] = p;
                cache.colors[v] = vertices[v].color * multiply;
                if (v == 0) {
                    lo = hi = glm::vec2(p);
                } else {
                    lo = glm::min(lo, glm::vec2(p));
                    hi = glm::max(hi, glm::vec2(p));
                }
            }
            cache.bounds = Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
            cache.meshVersion = g.mMeshVersion;
            cache.toCanvas = matrix;
            cache.multiply = multiply;
            changed = true;
            ++mRebuiltGraphics;
        }
        bool culled = false;
        if (entry.mask != nullptr) {
            // The mask's world rect is brought into canvas space, where the cached bounds are. It
            // is tested every frame, even for unchanged graphics, because the mask can move on its
            // own.
            const Rect clip = TransformRect(toCanvas, entry.mask->worldClipRect());
            culled = !clip.Overlaps(cache.bounds);
        }
        if (g.mOverrides) {
            // A graphic with its own block carries the clip rect in it (one block per draw).
            if (entry.mask != nullptr) {
                const glm::vec4 rect = entry.mask->worldClipRect().MinMaxVector();
                const PropertyValue* current = g.mOverrides->Find(kClipRectId);
                // Written only when missing or different, so an unmoved mask leaves the block
                // untouched.
                if (current == nullptr || PropertyAsVector(*current, glm::vec4(0.0f)) != rect) {
                    g.mOverrides->SetVector(kClipRectId, rect);
                }
            } else if (g.mOverrides->Has(kClipRectId)) {
                g.mOverrides->Remove(kClipRectId);
            }
        }
        // A graphic entering or leaving the clip area, or getting another mask, changes the
        // batches without any vertex changing.
        if (culled != cache.culled || entry.mask != cache.clip) {
            cache.culled = culled;
            cache.clip = entry.mask;
            changed = true;
        }
        if (culled) {
            g.mDepth = -1;
            continue;
        }
        // The depth is the index in mDrawn. For three graphics with the middle one culled, the
        // depths are 0, -1 and 1.
        g.mDepth = static_cast<int>(mDrawn.size());
        mDrawn.push_back(&g);
    }
    // Hands the result to BuildBatches, which rebuilds only if this is set and then clears it;
    // PrepareGraphics therefore has to run first.
    mGeometryDirty = changed;
}

void Canvas::BuildBatches() {
    if (!mGeometryDirty) {
        return;
    }
    mGeometryDirty = false;
    mBatchCount = 0;
    Batch* current = nullptr;
    for (Graphic* g : mDrawn) {
        const Graphic::CanvasCache& cache = g->mCache;
        if (cache.multiply.a <= 0.0f) {
            continue;  // invisible: still hit by pointers, not worth a draw
        }
        const Material* material = g->materialForRendering();
        if (material == nullptr) {
            continue;
        }
        const RectMask2D* clip = cache.clip;
        if (clip != nullptr && !material->IsKeywordEnabled(kClipKeyword)) {
            // Only UI shaders that declare the keyword change; the unclipped default rect keeps every
            // other draw of the material as it was.
            const_cast<Material*>(material)->EnableKeyword(kClipKeyword);
        }
        // Batches compare this by address, so neighbours under one mask can merge, while equal
        // contents in separate blocks do not. The block must stay alive as long as the batch
        // points to it.
        const MaterialPropertyBlock* properties =
            g->mOverrides ? g->mOverrides.get() : (clip != nullptr ? &clip->clipProperties() : nullptr);
        const UIMesh& mesh = g->mMesh;
        const auto& indices = mesh.Indices();
        const auto& uvSource = mesh.Vertices();
        for (const UIMeshSegment& segment : mesh.Segments()) {
            if (segment.indexCount == 0) {
                continue;
            }
            const Texture* texture = g->SegmentTexture(segment);
            // Only the latest batch is a candidate, since joining an earlier one would change the
            // draw order. Textures A, B, A in sequence give three batches.
            if (current == nullptr || current->material != material || current->texture != texture ||
                current->properties != properties) {
                // Batch slots and their vertex storage are reused from frame to frame; a slot is
                // added only when this build needs more than any before it.
                if (mBatchCount == mBatches.size()) {
                    mBatches.emplace_back();
                }
                current = &mBatches[mBatchCount++];
                current->material = material;
                current->texture = texture;
                current->properties = properties;
                current->mesh.positions.clear();
                current->mesh.uvs.clear();
                current->mesh.colors.clear();
                current->mesh.indices.clear();
            }
            // Finds the vertex range the segment uses, so only that part of the mesh is copied.
            // Indices 4,5,6,6,7,4 give lo 4 and hi 7, four vertices.
            std::uint32_t lo = indices[segment.firstIndex];
            std::uint32_t hi = lo;
            for (std::uint32_t i = segment.firstIndex; i < segment.firstIndex + segment.indexCount; ++i) {
                lo = std::min(lo, indices[i]);
                hi = std::max(hi, indices[i]);
            }
            Mesh& out = current->mesh;
            // Taken before the insertion, as the copied vertices start here in the batch.
            // Positions, colours and uvs must all receive the same range to stay in step.
            const auto base = static_cast<std::uint32_t>(out.positions.size());
            out.positions.insert(out.positions.end(), cache.positions.begin() + lo,
                                 cache.positions.begin() + hi + 1);
            out.colors.insert(out.colors.end(), cache.colors.begin() + lo, cache.colors.begin() + hi + 1);
            for (std::uint32_t v = lo; v <= hi; ++v) {
                out.uvs.push_back(uvSource[v].uv);
            }
            for (std::uint32_t i = segment.firstIndex; i < segment.firstIndex + segment.indexCount; ++i) {
                // Shifts the index from the graphic's mesh to the batch: with base 10 and lo 4,
                // index 6 becomes 12.
                out.indices.push_back(base + indices[i] - lo);
            }
        }
    }
}

void Canvas::AddBatches(DrawList& list, int layer) const {
    if (mBatchCount == 0) {
        return;
    }
    // Batch vertices are in canvas space, and the canvas's own matrix is applied by the draw.
    // Moving the whole canvas thus needs no new batches.
    const glm::mat4& world = transform()->localToWorldMatrix();
    const int order = mCachedOrder;
    const int sortingLayerValue = mCachedLayer;
    for (std::size_t i = 0; i < mBatchCount; ++i) {
        const Batch& batch = mBatches[i];
        MeshDraw draw;
        // The draw points into mBatches, so the batches must not be rebuilt until the draw list
        // has been used.
        draw.mesh = &batch.mesh;
        draw.world = world;
        draw.settings.material = batch.material;
        draw.settings.texture = batch.texture;
        draw.settings.properties = batch.properties;
        draw.settings.sortingLayer = sortingLayerValue;
        draw.settings.sortingOrder = order;
        draw.settings.layer = layer;
        list.Add(draw);
    }
}

}  // namespace engine
