#pragma once
// UISystem: the runtime service behind every canvas. It keeps the enabled canvases in draw order, runs
// the layout system, prepares the canvases' batches once per frame and hands their draws to cameras;
// it also owns the event system (pointer events over the canvases, event_system.h).
//
//   engine::UISystem& ui = engine::UISystem::Of(runtime);
//   ui.AttachGraphics(&graphics, &shaders);   // draws overlay canvases on the screen each frame
//   ui.AddDraws(uiCamera, drawList);          // a camera's canvases, for a camera draw
//
// Frame (Runtime phases):
// - Input (after the Input service): pointer events are dispatched (EventSystem).
// - Draw, order kPrepareOrder: root canvases follow the screen size and their scalers, the layout is
//   rebuilt where it is dirty, cross-fades advance, canvases refill dirty meshes and re-batch; glyph
//   pages are uploaded.
// - Draw, order kOverlayOrder (only with graphics attached): screen-space overlay canvases (and
//   camera-mode canvases without a camera) are drawn on the screen, above every camera.
// Cameras that draw camera-mode canvases call AddDraws for their camera between the two.
//
// The screen size is the Input service's (set by the app host). Without graphics attached everything
// but the drawing still runs (layout, raycasts, events), which is how the logic tests use it.
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/handle.h"
#include "engine/core/runtime.h"
#include "engine/core/subscription.h"
#include "engine/gfx/draw_list.h"

namespace engine {

class Canvas;
class EventSystem;
class Graphic;
class Graphics;
class LayoutRebuilder;
class Material;
class RectMask2D;
class ShaderLibrary;
class UIFont;

class UISystem final : public RuntimeService {
public:
    static constexpr int kEventOrder = -900;
    static constexpr int kPrepareOrder = -100;
    static constexpr int kOverlayOrder = 1000;

    explicit UISystem(Runtime& runtime);
    ~UISystem() override;

    static UISystem& Of(Runtime& runtime) { return runtime.Service<UISystem>(); }
    // The UI system of the current runtime (created on first use), or null without a runtime.
    static UISystem* Current();

    Runtime& runtime() const { return mRuntime; }

    // Gives the UI a graphics device: the default material comes from shaders ("UI/Default") and
    // overlay canvases are drawn every frame. Null detaches. Both must outlive the attachment.
    void AttachGraphics(Graphics* graphics, ShaderLibrary* shaders);
    Graphics* graphics() const { return mGraphics; }
    // The material graphics without their own draw with; without graphics a material with no shader
    // (batches are still built, and draw nothing).
    const Material* defaultMaterial() const { return mDefaultMaterial.get(); }
    // Whether overlay canvases are drawn by the UI system itself (default true once graphics are
    // attached); turn off when the app draws them through its own camera pass.
    void SetDrawOverlay(bool draw) { mDrawOverlay = draw; }

    // The font texts use when they have none: the game font (Latin and CJK), loaded on first use.
    // Null (logged once) when no font can be loaded.
    const std::shared_ptr<UIFont>& defaultFont();
    void SetDefaultFont(std::shared_ptr<UIFont> font);

    // Screen size in pixels (the Input service's).
    glm::vec2 screenSize() const;

    // Brings layout, canvas structure and placement up to date for raycasts (no meshes are built).
    void PrepareForEvents();
    // Everything a draw needs; runs by itself in the Draw phase, and may be called again.
    void PrepareForDraw();
    // Adds the draws of the canvases that the camera component draws (null: overlay canvases and
    // camera-mode canvases without a camera), in draw order.
    void AddDraws(const class Component* camera, DrawList& list) const;
    // Draws the overlay canvases on the screen with a pixel projection (no clearing).
    void RenderOverlay(Graphics& graphics);

    // Enabled canvases in draw order (lowest first), as of the last preparation.
    const std::vector<Canvas*>& canvases() const { return mSorted; }
    EventSystem& eventSystem() { return *mEventSystem; }
    LayoutRebuilder& layout() { return *mLayout; }

    // Increments on every preparation; caches keyed by it are recomputed once per preparation.
    std::uint64_t preparePass() const { return mPreparePass; }

    // ---- For the UI's own components ----
    void RegisterCanvas(Canvas* canvas);
    void UnregisterCanvas(Canvas* canvas);
    // The tree under the nearest enabled canvas above `object` changed.
    void MarkCanvasDirtyFor(const class GameObject* object);
    // Canvas groups or clip masks changed somewhere: every canvas re-gathers.
    void MarkAllCanvasesDirty();
    void StartFade(Graphic* graphic);
    // The nearest enabled canvas at or above `object`.
    static Canvas* FindCanvas(const class GameObject* object);

private:
    void SortCanvases();
    void StepFades();
    void PlaceRootCanvases();

    Runtime& mRuntime;
    Graphics* mGraphics = nullptr;
    ShaderLibrary* mShaders = nullptr;
    std::shared_ptr<UIFont> mDefaultFont;
    bool mFontTried = false;
    bool mDrawOverlay = true;
    std::vector<Canvas*> mCanvases;
    std::vector<Canvas*> mSorted;
    std::vector<Handle<Graphic>> mFading;
    std::unique_ptr<LayoutRebuilder> mLayout;
    std::unique_ptr<EventSystem> mEventSystem;
    std::unique_ptr<Material> mDefaultMaterial;
    DrawList mOverlayList;
    std::uint64_t mPreparePass = 0;
    std::int64_t mFadeFrame = -1;
    Subscription mEventPhase;
    Subscription mPreparePhase;
    Subscription mOverlayPhase;
};

}  // namespace engine
