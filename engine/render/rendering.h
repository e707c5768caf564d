#pragma once
// Rendering: the runtime service that draws the scene. It knows the GL device and the shader folder
// (attached by the app host or a test), the enabled cameras and renderers, and in the Draw phase of
// every frame renders each enabled camera in depth order, raises onFrameRendered and presents.
//
//   engine::Rendering& rendering = engine::Rendering::Of(runtime);
//   rendering.Attach(graphics.get(), &shaderLibrary);   // before building the scene
//   ... runtime.Step(dt) draws ...
//   rendering.Detach();                                   // before the device goes away
//
// Without a device (a headless run that draws nothing) the service keeps its lists and answers the
// camera maths (ScreenSize falls back to a set size), but draws nothing and calls no before-draw hooks.
//
// One camera draw (RenderCamera, also Camera::Render): the camera's OnPreRender hooks; then for every
// renderer enabled on an active object whose layer the camera sees, in the order renderers were enabled,
// the OnWillRenderObject hooks of its object and its draws; then the GL draw of the list; then the
// camera's image effects (render_hooks.h). A hook may render another camera inside (up to
// kMaxNestedRenders deep).
//
// Main thread only.

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/runtime.h"
#include "engine/core/subscription.h"

#include <glm/vec2.hpp>

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Camera;
class DrawList;
class Graphics;
class ImageEffect;
class Material;
class Renderer;
class RenderTexture;
class Shader;
class ShaderLibrary;

// Draws that do not come from Renderer components (the particle systems of a runtime, say): each
// registered source adds its draws for every camera after the renderers, and the draw list sorts them
// with the rest by layer and order.
class DrawSource {
public:
    virtual ~DrawSource() = default;
    virtual void AppendDraws(DrawList& list, const Camera& camera) = 0;
};

class Rendering final : public RuntimeService {
public:
    static constexpr glm::ivec2 kDesignScreenSize{1080, 1920};
    static constexpr int kMaxNestedRenders = 4;

    explicit Rendering(Runtime& runtime);
    ~Rendering() override;

    // The service of a runtime (made on first use); the current runtime's, or null when there is none
    // or it has no such service yet.
    static Rendering& Of(Runtime& runtime) { return runtime.Service<Rendering>(); }
    static Rendering* Current();

    // Both must outlive the attachment. Either may be null (no drawing; no shaders by name).
    void Attach(Graphics* graphics, ShaderLibrary* shaders);
    // Attach with the shaders of the assets folder the resource system reads
    // (CurrentAssetLocation().folder / "Shaders"), kept by the service until the next Attach.
    void AttachWithAssetShaders(Graphics* graphics);
    void Detach() { Attach(nullptr, nullptr); }
    Graphics* graphics() const { return mGraphics; }
    ShaderLibrary* shaders() const { return mShaders; }

    // A shader by name from the attached folder; null without one or when the shader is missing (the
    // library logs a missing name once per service).
    std::shared_ptr<Shader> FindShader(std::string_view name);
    // The material of "Sprites/Default", made once and shared; null when that shader is not available.
    std::shared_ptr<Material> DefaultSpriteMaterial();

    // The screen in pixels: the device's, or without one the size set here (kDesignScreenSize at first).
    glm::ivec2 ScreenSize() const;
    void SetScreenSize(glm::ivec2 size) { mScreenSize = size; }

    // Every enabled camera in depth order, onFrameRendered, then Present and the device's EndFrame. The
    // Draw phase runs it every frame; nothing happens without a device.
    void RenderFrame();
    // One camera draw now (see above).
    void RenderCamera(Camera& camera);

    // After every camera of the frame drew, before the frame is presented (screenshots read it here).
    Event<> onFrameRendered;

    // Camera::main and Camera::current.
    Camera* MainCamera() const;
    Camera* currentCamera() const { return mCurrent.empty() ? nullptr : mCurrent.back(); }

    // Cameras and renderers register while enabled on an active object.
    void Register(Camera& camera);
    void Unregister(Camera& camera);
    void Register(Renderer& renderer);
    void Unregister(Renderer& renderer);
    // A source stays registered until it unregisters; it must do so before it goes away.
    void Register(DrawSource& source);
    void Unregister(DrawSource& source);
    const std::vector<Camera*>& cameras() const { return mCameras; }
    const std::vector<Renderer*>& renderers() const { return mRenderers; }

private:
    void ClearScreenIfNoCameraDoes(const std::vector<Camera*>& ordered);
    void RunImageEffects(Camera& camera, const std::vector<ImageEffect*>& effects,
                         std::shared_ptr<RenderTexture> frame);

    Runtime& mRuntime;
    Graphics* mGraphics = nullptr;
    ShaderLibrary* mShaders = nullptr;
    glm::ivec2 mScreenSize = kDesignScreenSize;
    std::shared_ptr<Material> mDefaultSprite;
    std::set<std::string, std::less<>> mMissingShaders;
    std::vector<Camera*> mCameras;
    std::vector<Renderer*> mRenderers;
    std::vector<DrawSource*> mDrawSources;
    std::vector<Camera*> mCurrent;
    std::unique_ptr<ShaderLibrary> mOwnedShaders;
    // What one camera draw collects, one set per nesting level (a camera drawn from a hook of another),
    // reused frame after frame so a steady frame allocates nothing. Behind pointers, so that a nested
    // draw adding a level does not move the lists the outer draw is walking.
    struct CameraScratch;
    std::vector<std::unique_ptr<CameraScratch>> mLevels;
    std::vector<Camera*> mOrderedCameras;
    std::vector<Handle<Camera>> mFrameCameras;
    Subscription mDrawPhase;
};

}  // namespace engine
