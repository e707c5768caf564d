#pragma once
// UISystem: the runtime service behind every canvas. It keeps the enabled canvases in draw order, runs
// the layout system, prepares the canvases' batches once per frame and draws the overlay canvases; it
// also owns the event system (pointer events over the canvases, event_system.h).
//
// Frame (Runtime phases):
// - Input (after the Input service): pointer events are dispatched (EventSystem).
// - Draw, order kPrepareOrder (before the cameras): root canvases follow the screen size and their
//   scalers, the layout is rebuilt where it is dirty, cross-fades advance, canvases refill dirty
//   meshes and re-batch.
// - Draw, the cameras (engine/render's Rendering): each canvas is a Renderer; a camera draws the root
//   canvases whose worldCamera it is (and world-space canvases), each with its nested canvases.
// - After the last camera (Rendering::onFrameRendered): screen-space overlay canvases, and camera-mode
//   canvases without a camera, are drawn on the screen with a pixel projection, above everything.
//
// Drawing uses the GL device and shaders attached to Rendering; the default material is "UI/Default".
// Without a device everything but the drawing still runs (layout, raycasts, events, batching), which is
// how the logic tests use it. The screen size is Rendering's. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/handle.h"
#include "engine/core/runtime.h"
#include "engine/core/subscription.h"
#include "engine/gfx/draw_list.h"

namespace engine {

class Camera;
class Canvas;
class EventSystem;
class GameObject;
class Graphic;
class Graphics;
class LayoutRebuilder;
class Material;
class Rendering;
class Text;
class UIFont;

class UISystem final : public RuntimeService {
public:
    static constexpr int kEventOrder = -900;
    static constexpr int kPrepareOrder = -100;

    explicit UISystem(Runtime& runtime);
    ~UISystem() override;

    // The runtime's UI system, made on first use. The newest UI system is found without a service
    // lookup (components ask for it often).
    static UISystem& Of(Runtime& runtime);
    // The runtime's UI system if it has one (never creates it).
    static UISystem* Find(Runtime& runtime);
    // The UI system of the current runtime (created on first use), or null without a runtime.
    static UISystem* Current();

    Runtime& runtime() const { return mRuntime; }
    // The GL device attached to Rendering, or null.
    Graphics* graphics() const;
    // The material graphics without their own draw with ("UI/Default"); without a device a material
    // with no shader (batches are still built, and draw nothing).
    const Material* defaultMaterial();

    // The font texts use when they have none: the game font (Latin and CJK), loaded on first use.
    // Null (logged once) when no font can be loaded.
    const std::shared_ptr<UIFont>& defaultFont();
    void SetDefaultFont(std::shared_ptr<UIFont> font);

    // Screen size in pixels (Rendering's).
    glm::vec2 screenSize() const;

    // Runs the layout wherever something marked it (texts that changed are checked first).
    void UpdateLayout();
    // Brings layout, canvas structure and placement up to date for raycasts (no meshes are built).
    void PrepareForEvents();
    // Everything a draw needs; runs by itself in the Draw phase, and may be called again.
    void PrepareForDraw();
    // Adds the batches of the canvases a camera draws (null: the overlay canvases), in draw order.
    void AddDraws(const Camera* camera, DrawList& list) const;
    // Draws the overlay canvases on the screen now (no clearing).
    void RenderOverlay();

    // Enabled canvases in draw order (lowest first), as of the last preparation.
    const std::vector<Canvas*>& canvases() const { return mSorted; }
    EventSystem& eventSystem() { return *mEventSystem; }
    LayoutRebuilder& layout() { return *mLayout; }
    // Overlay draws of the last frame (for stats and tests).
    const DrawList& overlayDraws() const { return mOverlayList; }

    // Increments on every preparation; caches keyed by it are recomputed once per preparation.
    std::uint64_t preparePass() const { return mPreparePass; }

    // ---- For the UI's own components ----
    void RegisterCanvas(Canvas* canvas);
    void UnregisterCanvas(Canvas* canvas);
    // The tree under the nearest enabled canvas above `object` changed.
    void MarkCanvasDirtyFor(const GameObject* object);
    // A canvas group or clip mask on `object` changed: the canvas that gathers `object` and every
    // canvas nested below `object` (both apply it) re-gather; the others keep their structure.
    void MarkCanvasesDirtyUnder(const GameObject* object);
    // Something moved between canvases: every canvas re-gathers.
    void MarkAllCanvasesDirty();
    void StartFade(Graphic* graphic);
    // A text whose string or settings changed; checked before the next layout.
    void QueueLayoutCheck(Text* text);
    // The batches of a root canvas and of the canvases nested in it.
    void AddRootDraws(const Canvas& root, DrawList& list) const;
    // The nearest enabled canvas at or above `object`.
    static Canvas* FindCanvas(const GameObject* object);

private:
    void SortCanvases();
    void StepFades();
    void PlaceRootCanvases();
    void RefreshDefaultMaterial();
    void RunLayoutChecks();

    Runtime& mRuntime;
    Rendering& mRendering;
    std::unique_ptr<LayoutRebuilder> mLayout;
    std::unique_ptr<EventSystem> mEventSystem;
    std::unique_ptr<Material> mDefaultMaterial;
    Graphics* mMaterialGraphics = nullptr;
    std::shared_ptr<UIFont> mDefaultFont;
    bool mFontTried = false;
    std::vector<Canvas*> mCanvases;
    std::vector<Canvas*> mSorted;
    std::vector<Handle<Graphic>> mFading;
    std::vector<Handle<Text>> mLayoutChecks;
    std::vector<Handle<Text>> mLayoutChecksRunning;
    DrawList mOverlayList;
    std::uint64_t mPreparePass = 0;
    std::int64_t mFadeFrame = -1;
    Subscription mEventPhase;
    Subscription mPreparePhase;
    Subscription mOverlay;
};

}  // namespace engine
