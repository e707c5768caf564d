/*
 * Canvases register themselves in mCanvases, and each preparation copies that list into mSorted
 * with the sort keys cached on the canvases. Changes elsewhere only set dirty marks or queue
 * handles; the two Prepare methods later turn these into layout, gathered graphics and batches.
 * Drawing then just reads mSorted and the cached roots, so a preparation has to run before
 * AddDraws, and again after canvases change. Canvases are held by raw pointer and must unregister
 * before they go, while fading graphics and queued texts are held by handle and may vanish at any
 * time.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/material.h"
#include "engine/render/rendering.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_font.h"

namespace engine {

namespace {
// The newest UI system and its runtime, cleared when it goes (so no stale pointer outlives either).
Runtime* gCachedRuntime = nullptr;
UISystem* gCachedSystem = nullptr;
}  // namespace

// The newest system takes over the cache, so with several runtimes the older ones are found
// through the service lookup.
UISystem::UISystem(Runtime& runtime)
    : mRuntime(runtime),
      mRendering(Rendering::Of(runtime)),
      mLayout(std::make_unique<LayoutRebuilder>()),
      mEventSystem(std::make_unique<EventSystem>(*this)),
      mDefaultMaterial(std::make_unique<Material>(nullptr)) {
    mEventPhase = runtime.AddPhaseCallback(
        FramePhase::Input, [this] { mEventSystem->Process(); }, kEventOrder);
    mPreparePhase = runtime.AddPhaseCallback(
        FramePhase::Draw, [this] { PrepareForDraw(); }, kPrepareOrder);
    mOverlay = mRendering.onFrameRendered.Subscribe([this] { RenderOverlay(); });
    gCachedRuntime = &runtime;
    gCachedSystem = this;
}

UISystem::~UISystem() {
    // An older system destroyed after a newer one was made must leave the newer one's cache entry
    // alone.
    if (gCachedSystem == this) {
        gCachedRuntime = nullptr;
        gCachedSystem = nullptr;
    }
}

UISystem& UISystem::Of(Runtime& runtime) {
    if (&runtime == gCachedRuntime) {
        return *gCachedSystem;
    }
    return runtime.Service<UISystem>();
}

UISystem* UISystem::Find(Runtime& runtime) {
    if (&runtime == gCachedRuntime) {
        return gCachedSystem;
    }
    return runtime.FindService<UISystem>();
}

UISystem* UISystem::Current() {
    Runtime* runtime = Runtime::Current();
    return runtime != nullptr ? &Of(*runtime) : nullptr;
}

Graphics* UISystem::graphics() const {
    return mRendering.graphics();
}

const Material* UISystem::defaultMaterial() {
    RefreshDefaultMaterial();
    return mDefaultMaterial.get();
}

void UISystem::RefreshDefaultMaterial() {
    Graphics* device = graphics();
    // Both sides start null, so without a device the shaderless material from the constructor
    // stays in use.
    if (device == mMaterialGraphics) {
        return;
    }
    // A new device: batches built with the old material must be rebuilt.
    mMaterialGraphics = device;
    // mMaterialGraphics is already updated here, so a missing shader is logged once per device
    // change and not on each call.
    std::shared_ptr<Shader> shader;
    if (device != nullptr) {
        shader = mRendering.FindShader("UI/Default");
        if (!shader) {
            LogLine(LogSeverity::Error,
                    "UI: the shader \"UI/Default\" is missing; graphics without a material draw nothing");
        }
    }
    // This frees the previous material, so a pointer from defaultMaterial() is good only until the
    // device changes.
    mDefaultMaterial = std::make_unique<Material>(std::move(shader));
    mDefaultMaterial->SetName("UI/Default");
    // Clipped and unclipped graphics share the one material: without a mask the shader's default clip
    // rect covers everything.
    mDefaultMaterial->EnableKeyword("UI_CLIP_RECT");
    MarkAllCanvasesDirty();
}

const std::shared_ptr<UIFont>& UISystem::defaultFont() {
    // mFontTried stops a failed load from being repeated, and logged again, by each text that
    // asks.
    if (!mDefaultFont && !mFontTried) {
        mFontTried = true;
        mDefaultFont = UIFont::LoadGameFont();
        if (!mDefaultFont) {
            LogLine(LogSeverity::Error, "UI: no font could be loaded; texts draw nothing");
        }
    }
    return mDefaultFont;
}

void UISystem::SetDefaultFont(std::shared_ptr<UIFont> font) {
    mDefaultFont = std::move(font);
    // Counts as tried even when font is null, so clearing the font does not bring the game font
    // back.
    mFontTried = true;
}

glm::vec2 UISystem::screenSize() const {
    return glm::vec2(mRendering.ScreenSize());
}

// ---- Registry ----

void UISystem::RegisterCanvas(Canvas* canvas) {
    // Registering twice keeps one entry but still marks the canvas dirty.
    if (std::find(mCanvases.begin(), mCanvases.end(), canvas) == mCanvases.end()) {
        mCanvases.push_back(canvas);
    }
    canvas->MarkStructureDirty();
    // The canvas takes its graphics away from the canvas above it.
    if (GameObject* go = canvas->gameObject()) {
        MarkCanvasDirtyFor(go->parent());
    }
}

void UISystem::UnregisterCanvas(Canvas* canvas) {
    mCanvases.erase(std::remove(mCanvases.begin(), mCanvases.end(), canvas), mCanvases.end());
    // mSorted is walked between sorts too, so a removed canvas must leave it now and not at the
    // next preparation.
    mSorted.erase(std::remove(mSorted.begin(), mSorted.end(), canvas), mSorted.end());
    if (GameObject* go = canvas->gameObject()) {
        // The search starts at the parent, so it is the canvas above that re-gathers and can take
        // over the graphics this one held.
        MarkCanvasDirtyFor(go->parent());
    }
}

// Walks up from the object itself. Inactive objects and disabled canvases are passed over rather
// than ending the search, so a graphic below a disabled canvas belongs to the next enabled one
// above.
Canvas* UISystem::FindCanvas(const GameObject* object) {
    for (const GameObject* go = object; go != nullptr; go = go->parent()) {
        if (!go->activeInHierarchy()) {
            continue;
        }
        for (std::size_t i = 0; i < go->componentCount(); ++i) {
            auto* canvas = dynamic_cast<Canvas*>(go->GetComponentAt(i));
            if (canvas != nullptr && canvas->isActiveAndEnabled()) {
                return canvas;
            }
        }
    }
    return nullptr;
}

void UISystem::MarkCanvasDirtyFor(const GameObject* object) {
    if (Canvas* canvas = FindCanvas(object)) {
        canvas->MarkStructureDirty();
    }
}

void UISystem::MarkCanvasesDirtyUnder(const GameObject* object) {
    if (object == nullptr) {
        return;
    }
    MarkCanvasDirtyFor(object);
    for (Canvas* canvas : mCanvases) {
        // The walk starts at the canvas's own object, so a canvas sitting on `object` is marked as
        // well as those below it.
        for (const GameObject* go = canvas->gameObject(); go != nullptr; go = go->parent()) {
            if (go == object) {
                canvas->MarkStructureDirty();
                break;
            }
        }
    }
}

void UISystem::MarkAllCanvasesDirty() {
    for (Canvas* canvas : mCanvases) {
        canvas->MarkStructureDirty();
    }
}

void UISystem::StartFade(Graphic* graphic) {
    mFading.emplace_back(graphic);
}

void UISystem::QueueLayoutCheck(Text* text) {
    mLayoutChecks.emplace_back(text);
}

void UISystem::UpdateLayout() {
    RunLayoutChecks();
    mLayout->RebuildDirty();
}

void UISystem::RunLayoutChecks() {
    // Swapped out first: a check may queue another text (it never queues itself).
    mLayoutChecksRunning.swap(mLayoutChecks);
    for (const Handle<Text>& handle : mLayoutChecksRunning) {
        if (Text* text = handle.Get()) {
            text->CheckLayoutInputs();
        }
    }
    mLayoutChecksRunning.clear();
}

// ---- Preparation ----

void UISystem::SortCanvases() {
    // The keys are computed once per canvas before sorting, so the comparison reads plain fields
    // instead of walking the hierarchy for each pair.
    for (Canvas* canvas : mCanvases) {
        std::vector<int>& path = canvas->mHierarchyPath;
        path.clear();
        for (const GameObject* go = canvas->gameObject(); go != nullptr; go = go->parent()) {
            path.push_back(go->transform()->GetSiblingIndex());
        }
        // Collected from the canvas up to the root, then reversed to read from the root down.
        // Compared element by element, {0, 2} comes before its child {0, 2, 1}, which comes before
        // the later sibling {0, 3}, so a nested canvas follows its parent when layer and order are
        // equal.
        std::reverse(path.begin(), path.end());
        canvas->mCachedRoot = canvas->rootCanvas();
        canvas->mCachedOrder = canvas->renderOrder();
        canvas->mCachedLayer = canvas->renderSortingLayer();
        // The canvas's own raycaster, else the nearest one above it.
        const GraphicRaycaster* raycaster = nullptr;
        for (const Canvas* c = canvas; c != nullptr && raycaster == nullptr; c = c->parentCanvas()) {
            const auto* own = c->GetComponent<GraphicRaycaster>();
            // A disabled raycaster counts as none, and the search goes on to the parent canvas.
            raycaster = own != nullptr && own->isActiveAndEnabled() ? own : nullptr;
        }
        canvas->mCachedRaycaster = const_cast<GraphicRaycaster*>(raycaster);
    }
    mSorted.assign(mCanvases.begin(), mCanvases.end());
    std::sort(mSorted.begin(), mSorted.end(), [](const Canvas* a, const Canvas* b) {
        if (a->mCachedLayer != b->mCachedLayer) {
            return a->mCachedLayer < b->mCachedLayer;
        }
        if (a->mCachedOrder != b->mCachedOrder) {
            return a->mCachedOrder < b->mCachedOrder;
        }
        return a->mHierarchyPath < b->mHierarchyPath;
    });
}

void UISystem::PlaceRootCanvases() {
    const glm::vec2 screen = screenSize();
    for (Canvas* canvas : mCanvases) {
        canvas->UpdateRootPlacement(screen);
    }
}

void UISystem::StepFades() {
    const std::int64_t frame = mRuntime.time().frameCount();
    // PrepareForDraw may run more than once in a frame, and a second step would apply the same
    // delta time again.
    if (frame == mFadeFrame) {
        return;
    }
    mFadeFrame = frame;
    const auto scaled = static_cast<float>(mRuntime.time().deltaTime());
    const auto unscaled = static_cast<float>(mRuntime.time().unscaledDeltaTime());
    for (std::size_t i = 0; i < mFading.size();) {
        Graphic* graphic = mFading[i].Get();
        if (graphic == nullptr || !graphic->StepFade(scaled, unscaled)) {
            // The last entry fills the gap and i stays put so that it is stepped too: when the
            // first of three ends, the third moves to index 0 and is handled next. The order of
            // the list doesn't matter.
            mFading[i] = mFading.back();
            mFading.pop_back();
            continue;
        }
        ++i;
    }
}

void UISystem::PrepareForEvents() {
    ++mPreparePass;
    // Root placement comes first because layout works from the sizes it sets.
    PlaceRootCanvases();
    UpdateLayout();
    SortCanvases();
    for (Canvas* canvas : mSorted) {
        if (canvas->mStructureDirty) {
            canvas->RebuildStructure();
            canvas->mDrawn.clear();
            for (const Canvas::Entry& entry : canvas->mEntries) {
                Graphic* g = entry.graphic;
                // Depth counts the graphics that are not culled, in gathering order: three entries
                // with the middle one culled get 0, -1 and 1. A depth of 0 or more is thus also
                // the graphic's index in mDrawn.
                g->mDepth = g->mCache.culled ? -1 : static_cast<int>(canvas->mDrawn.size());
                if (!g->mCache.culled) {
                    canvas->mDrawn.push_back(g);
                }
            }
        }
    }
}

void UISystem::PrepareForDraw() {
    // A device change marks the canvases dirty, so this has to precede the loops below for the
    // same pass to pick the marks up.
    RefreshDefaultMaterial();
    ++mPreparePass;
    PlaceRootCanvases();
    UpdateLayout();
    SortCanvases();
    StepFades();
    // PrepareGraphics finishes on all canvases before the first one builds its batches.
    for (Canvas* canvas : mSorted) {
        canvas->PrepareGraphics();
    }
    for (Canvas* canvas : mSorted) {
        canvas->BuildBatches();
    }
}

void UISystem::AddRootDraws(const Canvas& root, DrawList& list) const {
    // Nested canvases are drawn on the root's layer, whatever layer their own objects have.
    const int layer = root.gameObject()->layer();
    for (const Canvas* canvas : mSorted) {
        if (canvas->mCachedRoot.Get() == &root) {
            canvas->AddBatches(list, layer);
        }
    }
}

void UISystem::AddDraws(const Camera* camera, DrawList& list) const {
    for (const Canvas* canvas : mSorted) {
        // A canvas that is its own cached root is a root. Nested canvases are added through their
        // root, so they stay with it even if another root sorts between them.
        if (canvas->mCachedRoot.Get() == canvas && canvas->DrawnBy(camera)) {
            AddRootDraws(*canvas, list);
        }
    }
}

void UISystem::RenderOverlay() {
    Graphics* device = graphics();
    // Cleared before the device check, so overlayDraws() is empty rather than stale when there is
    // no device.
    mOverlayList.Clear();
    if (device == nullptr) {
        return;
    }
    AddDraws(nullptr, mOverlayList);
    if (mOverlayList.IsEmpty()) {
        return;
    }
    const glm::vec2 size = glm::vec2(device->ScreenSize());
    CameraView view;
    // One unit is one pixel with (0, 0) at the bottom left, and the wide depth range keeps
    // graphics moved or tilted along z from being cut off.
    view.projection = glm::ortho(0.0f, size.x, 0.0f, size.y, -100000.0f, 100000.0f);
    // Clearing here would erase what the cameras have just drawn.
    view.clearFlags = ClearFlags::None;
    device->Render(mOverlayList, view);
}

}  // namespace engine
