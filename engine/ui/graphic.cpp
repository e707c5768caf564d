/*
 * Base behaviour of a drawable UI element: its colour, material, mesh, fade and hit filtering.
 * Setters only mark what has become stale; mesh rebuilds the vertices when next asked for them,
 * while material and structure changes are flagged on the canvas that gathered the graphic.
 * Enabling, disabling and reparenting drop that canvas link and mark the canvases concerned, so
 * the graphic is gathered afresh. Fades change a separate tint, stepped through StepFade once the
 * UI system has been told of them.
 */
#include "engine/ui/graphic.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/gfx/material.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/ui_system.h"

namespace engine {

// Copies the settings but not the links to a canvas, rect or system. The overrides are cloned so
// that editing them on one graphic leaves the other alone, while the material stays shared. The
// tint is taken at its present value without the progress of a running fade.
Graphic::Graphic(const Graphic& other)
    : Component(other),
      RectTransformListener(other),
      mColor(other.mColor),
      mRaycastTarget(other.mRaycastTarget),
      mMaterial(other.mMaterial),
      mOverrides(other.mOverrides ? std::make_unique<MaterialPropertyBlock>(*other.mOverrides) : nullptr),
      mTint(other.mTint) {}

Graphic::~Graphic() = default;

UISystem* Graphic::uiSystem() const {
    if (mSystem == nullptr) {
        // The service outlives every component of its runtime, so the pointer can be kept.
        GameObject* go = gameObject();
        // Without an object the result stays null and is not final; the next call looks again.
        mSystem = go != nullptr ? &UISystem::Of(go->scene().runtime()) : nullptr;
    }
    return mSystem;
}

void Graphic::SetColor(const Color& color) {
    if (color != mColor) {
        mColor = color;
        SetVerticesDirty();
    }
}

void Graphic::SetAlpha(float alpha) {
    SetColor({mColor.r, mColor.g, mColor.b, alpha});
}

void Graphic::SetMaterial(std::shared_ptr<Material> material) {
    if (material != mMaterial) {
        mMaterial = std::move(material);
        SetMaterialDirty();
    }
}

const Material* Graphic::materialForRendering() const {
    if (mMaterial) {
        return mMaterial.get();
    }
    UISystem* system = uiSystem();
    return system != nullptr ? system->defaultMaterial() : nullptr;
}

MaterialPropertyBlock& Graphic::PropertyOverrides() {
    if (!mOverrides) {
        // Only the call that creates the block marks the material dirty. The graphic owns the
        // block, and the returned reference ends with ClearPropertyOverrides.
        mOverrides = std::make_unique<MaterialPropertyBlock>();
        SetMaterialDirty();
    }
    return *mOverrides;
}

void Graphic::ClearPropertyOverrides() {
    if (mOverrides) {
        mOverrides.reset();
        SetMaterialDirty();
    }
}

RectTransform* Graphic::rectTransform() const {
    Transform* current = transform();
    RectTransform* cached = mRect.Get();
    if (cached == nullptr || cached != current) {
        // The transform is replaced only when a RectTransform is added late; look again then.
        cached = dynamic_cast<RectTransform*>(current);
        mRect = cached;
    }
    return cached;
}

Canvas* Graphic::canvas() const {
    // The canvas that gathered this graphic is the quick answer; before gathering, or after the
    // link was dropped, the search starts from the object.
    if (Canvas* gathered = mCanvas.Get()) {
        return gathered;
    }
    return UISystem::FindCanvas(gameObject());
}

void Graphic::SetVerticesDirty() {
    mVerticesDirty = true;
}

void Graphic::SetMaterialDirty() {
    // The batch keys are compared on every preparation; a forced re-batch picks up the change.
    if (Canvas* c = mCanvas.Get()) {
        c->mGeometryDirty = true;
    }
}

void Graphic::SetLayoutDirty() {
    if (UISystem* system = uiSystem(); system != nullptr && isActiveAndEnabled()) {
        system->layout().MarkLayoutForRebuild(rectTransform());
    }
}

void Graphic::SetAllDirty() {
    SetVerticesDirty();
    SetMaterialDirty();
    SetLayoutDirty();
}

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha) {
    const Color to = useAlpha ? target : Color(target.r, target.g, target.b, mTint.a);
    // An inactive graphic takes the target at once. This also keeps zero durations away from the
    // division in StepFade.
    if (duration <= 0.0f || !isActiveAndEnabled()) {
        mTint = to;
        mFading = false;
        return;
    }
    if (to == mTint) {
        mFading = false;
        return;
    }
    // A new fade starts from the tint reached so far, so redirecting a running one causes no jump.
    // A running fade has already been handed to the UI system and is not handed over again.
    mTintFrom = mTint;
    mTintTo = to;
    mTintElapsed = 0.0f;
    mTintDuration = duration;
    mTintUnscaled = ignoreTimeScale;
    if (!mFading) {
        mFading = true;
        if (UISystem* system = uiSystem()) {
            system->StartFade(this);
        }
    }
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    CrossFadeColor({mTint.r, mTint.g, mTint.b, alpha}, duration, ignoreTimeScale, true);
}

// Advances the fade and returns whether it needs further steps. For example, 0.1 s into a 0.4 s
// fade of alpha from 1 to 0, t is 0.25 and alpha 0.75.
bool Graphic::StepFade(float scaledDelta, float unscaledDelta) {
    if (!mFading) {
        return false;
    }
    mTintElapsed += mTintUnscaled ? unscaledDelta : scaledDelta;
    const float t = std::clamp(mTintElapsed / mTintDuration, 0.0f, 1.0f);
    mTint = mTintFrom + (mTintTo - mTintFrom) * t;
    if (t >= 1.0f) {
        // Setting the exact target removes rounding error, so a later request for the same tint is
        // recognised as already met.
        mTint = mTintTo;
        mFading = false;
    }
    return mFading;
}

// Asks the raycast filters on this object and its ancestors whether the point may hit; the first
// refusal ends the walk.
bool Graphic::Raycast(glm::vec2 screenPoint, const Camera* eventCamera) const {
    bool ignoreParentGroups = false;
    for (const GameObject* go = gameObject(); go != nullptr; go = go->parent()) {
        bool continueUp = true;
        for (std::size_t i = 0; i < go->componentCount(); ++i) {
            const Component* c = go->GetComponentAt(i);
            if (const auto* nested = dynamic_cast<const Canvas*>(c);
                nested != nullptr && nested->isActiveAndEnabled() && nested->overrideSorting()) {
                // A canvas with its own sorting ends the walk, but only after the other components
                // on its object have been asked, whatever their order.
                continueUp = false;
            }
            const auto* filter = dynamic_cast<const ICanvasRaycastFilter*>(c);
            if (filter == nullptr || !c->isActiveAndEnabled()) {
                continue;
            }
            if (const auto* group = dynamic_cast<const CanvasGroup*>(c)) {
                // Once a group has ignored its parents, further groups are skipped while other
                // kinds of filter are still asked. The group that sets the flag is itself tested
                // below.
                if (ignoreParentGroups) {
                    continue;
                }
                ignoreParentGroups = group->ignoreParentGroups();
            }
            if (!filter->IsRaycastLocationValid(screenPoint, eventCamera)) {
                return false;
            }
        }
        if (!continueUp) {
            break;
        }
    }
    return true;
}

const UIMesh& Graphic::mesh() {
    // Runs before the flag is tested, so vertices it marks dirty are rebuilt in this same call.
    PrepareForDraw();
    if (mVerticesDirty) {
        mMesh.Clear();
        OnPopulateMesh(mMesh);
        mMesh.FinishSegments();
        mVerticesDirty = false;
        // The version grows only with a rebuild, so an unchanged number means unchanged vertices.
        ++mMeshVersion;
    }
    return mMesh;
}

const Texture* Graphic::SegmentTexture(const UIMeshSegment& segment) const {
    return segment.texture != nullptr ? segment.texture : mainTexture();
}

void Graphic::OnPopulateMesh(UIMesh& mesh) {
    const RectTransform* rt = rectTransform();
    if (rt == nullptr) {
        return;
    }
    const Rect r = rt->rect();
    // One quad over the whole rect. Only the colour goes into the vertices, not the fade tint,
    // which is why fading does not mark them dirty.
    mesh.AddRect(r.min(), r.max(), {0.0f, 0.0f}, {1.0f, 1.0f}, mColor);
}

void Graphic::Awake() {
    if (rectTransform() == nullptr) {
        // Graphics are placed by their rect; an object without one gets one.
        gameObject()->AddComponent<RectTransform>();
    }
}

void Graphic::OnEnable() {
    // Parent changes are ignored while the graphic is disabled, so a canvas remembered from before
    // may no longer be the right one.
    mCanvas = nullptr;
    if (UISystem* system = uiSystem()) {
        system->MarkCanvasDirtyFor(gameObject());
    }
    SetAllDirty();
}

void Graphic::OnDisable() {
    if (UISystem* system = uiSystem()) {
        // The canvas that gathered the graphic must drop it; without one, the canvas is looked for
        // from the object.
        if (Canvas* c = mCanvas.Get()) {
            c->MarkStructureDirty();
        } else {
            system->MarkCanvasDirtyFor(gameObject());
        }
        system->layout().MarkLayoutForRebuild(rectTransform());
    }
    mCanvas = nullptr;
    // A negative depth also keeps the event system's raycasts from hitting the graphic.
    mDepth = -1;
    mFading = false;
}

void Graphic::OnDestroy() {
    mCanvas = nullptr;
}

void Graphic::OnTransformParentChanged() {
    if (!isActiveAndEnabled()) {
        return;
    }
    // The old canvas is marked first, as it can no longer be found from the object once the parent
    // has changed. The call below then marks the canvas at the new place.
    if (Canvas* c = mCanvas.Get()) {
        c->MarkStructureDirty();
        mCanvas = nullptr;
    }
    if (UISystem* system = uiSystem()) {
        system->MarkCanvasDirtyFor(gameObject());
    }
    SetAllDirty();
}

void Graphic::OnRectTransformDimensionsChange() {
    SetVerticesDirty();
}

}  // namespace engine
