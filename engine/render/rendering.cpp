/*
 * Draws the scene by turning the registered cameras, renderers and draw sources into a draw list
 * for each camera draw. RenderFrame, run by the Draw phase, orders the cameras and passes them to
 * RenderCamera, which runs hooks, fills the list, submits it to the device and hands the result to
 * RunImageEffects. Hooks may start further camera draws, so mCurrent works as a stack and its
 * depth selects the scratch lists in mLevels. Nothing is drawn until a device is attached.
 */
#include "engine/render/rendering.h"

#include "engine/core/log.h"
#include "engine/gfx/camera_view.h"
#include "engine/gfx/draw_list.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/material.h"
#include "engine/gfx/shader_library.h"
#include "engine/render/camera.h"
#include "engine/render/render_hooks.h"
#include "engine/render/renderer.h"
#include "engine/resources/asset_location.h"

#include <algorithm>

namespace engine {
namespace {

// Replaces `hooks` with the enabled components of an object that implement a hook interface, in
// component order. The vector keeps its capacity, so a steady frame allocates nothing here.
template <class Hook>
void CollectHooks(const GameObject& object, std::vector<Hook*>& hooks) {
    hooks.clear();
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        Component* component = object.GetComponentAt(i);
        if (auto* hook = dynamic_cast<Hook*>(component); hook != nullptr && component->isActiveAndEnabled()) {
            hooks.push_back(hook);
        }
    }
}

ClearFlags ToClearFlags(CameraClearFlags flags) {
    switch (flags) {
        case CameraClearFlags::SolidColor:
            return ClearFlags::ColorAndDepth;
        case CameraClearFlags::Depth:
            return ClearFlags::DepthOnly;
        case CameraClearFlags::Nothing:
            return ClearFlags::None;
    }
    return ClearFlags::ColorAndDepth;
}

// Keeps the order of the remaining items, which decides the draw order and the camera MainCamera
// finds; an item not in the list is ignored.
template <class T>
void EraseFirst(std::vector<T*>& list, T* item) {
    if (auto found = std::find(list.begin(), list.end(), item); found != list.end()) {
        list.erase(found);
    }
}

}  // namespace

struct Rendering::CameraScratch {
    DrawList list;
    std::vector<Handle<Renderer>> renderers;
    std::vector<CameraRenderHook*> cameraHooks;
    std::vector<ImageEffect*> effects;
    std::vector<RenderObjectHook*> objectHooks;
};

Rendering::Rendering(Runtime& runtime) : mRuntime(runtime) {
    // The callback holds a bare this. mDrawPhase is the last member, so it is destroyed before the
    // lists RenderFrame uses.
    mDrawPhase = runtime.AddPhaseCallback(FramePhase::Draw, [this] { RenderFrame(); });
}

// Defined here, where the types behind the header's unique_ptr members are complete.
Rendering::~Rendering() = default;

Rendering* Rendering::Current() {
    Runtime* runtime = Runtime::Current();
    return runtime != nullptr ? runtime->FindService<Rendering>() : nullptr;
}

void Rendering::Attach(Graphics* graphics, ShaderLibrary* shaders) {
    mGraphics = graphics;
    mShaders = shaders;
    mOwnedShaders.reset();
    // The cached material and the missing names come from the previous library, so both are looked
    // up afresh after attaching.
    mDefaultSprite.reset();
    mMissingShaders.clear();
    if (mCurrent.empty()) {  // a hook attaching inside a draw must not free the lists being walked
        mLevels.clear();
    }
}

void Rendering::AttachWithAssetShaders(Graphics* graphics) {
    std::unique_ptr<ShaderLibrary> shaders;
    if (graphics != nullptr) {
        shaders = std::make_unique<ShaderLibrary>(*graphics, CurrentAssetLocation().folder / "Shaders");
    }
    // Attach resets mOwnedShaders, so the new library is handed over only afterwards; moving the
    // unique_ptr leaves the address in mShaders valid.
    Attach(graphics, shaders.get());
    mOwnedShaders = std::move(shaders);
}

std::shared_ptr<Shader> Rendering::FindShader(std::string_view name) {
    if (mShaders == nullptr || mMissingShaders.contains(name)) {
        return nullptr;
    }
    auto shader = mShaders->Find(name);
    if (!shader) {
        // Remembering the miss keeps later calls from asking the library again until the next
        // Attach, even if the shader becomes available meanwhile.
        mMissingShaders.emplace(name);
    }
    return shader;
}

std::shared_ptr<Material> Rendering::DefaultSpriteMaterial() {
    if (!mDefaultSprite) {
        if (auto shader = FindShader("Sprites/Default")) {
            mDefaultSprite = std::make_shared<Material>(std::move(shader));
            mDefaultSprite->SetName("Sprites-Default");
        }
    }
    return mDefaultSprite;
}

glm::ivec2 Rendering::ScreenSize() const {
    return mGraphics != nullptr ? mGraphics->ScreenSize() : mScreenSize;
}

Camera* Rendering::MainCamera() const {
    for (Camera* camera : mCameras) {
        if (camera->CompareTag("MainCamera")) {
            return camera;
        }
    }
    return nullptr;
}

void Rendering::Register(Camera& camera) {
    // A second registration is ignored; a duplicate would draw the camera twice a frame, and
    // Unregister would remove just one entry.
    if (std::find(mCameras.begin(), mCameras.end(), &camera) == mCameras.end()) {
        mCameras.push_back(&camera);
    }
}

void Rendering::Unregister(Camera& camera) {
    EraseFirst(mCameras, &camera);
}

void Rendering::Register(Renderer& renderer) {
    if (std::find(mRenderers.begin(), mRenderers.end(), &renderer) == mRenderers.end()) {
        mRenderers.push_back(&renderer);
    }
}

void Rendering::Unregister(Renderer& renderer) {
    EraseFirst(mRenderers, &renderer);
}

void Rendering::Register(DrawSource& source) {
    if (std::find(mDrawSources.begin(), mDrawSources.end(), &source) == mDrawSources.end()) {
        mDrawSources.push_back(&source);
    }
}

void Rendering::Unregister(DrawSource& source) {
    EraseFirst(mDrawSources, &source);
}

void Rendering::RenderFrame() {
    if (mGraphics == nullptr) {
        return;
    }
    const float time = static_cast<float>(mRuntime.time().time());
    const float unscaled = static_cast<float>(mRuntime.time().unscaledTime());
    mGraphics->Globals().SetVector("_Time", {time, unscaled, 0.0f, 0.0f});

    // Member scratch lists keep their capacity from frame to frame.
    mOrderedCameras.assign(mCameras.begin(), mCameras.end());
    // The sort is stable, so equal depths keep their enable order: A at 1, B at 0 and C at 1 draw
    // as B, A, C.
    std::stable_sort(mOrderedCameras.begin(), mOrderedCameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    ClearScreenIfNoCameraDoes(mOrderedCameras);
    mFrameCameras.assign(mOrderedCameras.begin(), mOrderedCameras.end());
    for (const Handle<Camera>& handle : mFrameCameras) {
        // A camera's hooks may switch off or destroy a camera that comes later in the frame.
        if (Camera* camera = handle.Get(); camera != nullptr && camera->isActiveAndEnabled()) {
            RenderCamera(*camera);
        }
    }
    onFrameRendered.Raise();
    mGraphics->Present();
    mGraphics->EndFrame();
}

void Rendering::ClearScreenIfNoCameraDoes(const std::vector<Camera*>& ordered) {
    // The screen keeps the last frame (or undefined contents after a swap) unless the first camera
    // drawing to it clears all of it; otherwise start the frame black.
    for (const Camera* camera : ordered) {
        if (camera->targetTexture()) {
            continue;
        }
        if (camera->clearFlags() == CameraClearFlags::SolidColor && camera->rect() == glm::vec4(0, 0, 1, 1)) {
            return;
        }
        // Only the first camera drawing to the screen counts. With rect (0, 0, 0.5, 1) it leaves
        // half the screen untouched, so the clear below runs whatever later cameras do.
        break;
    }
    mGraphics->Clear(nullptr, ClearFlags::ColorAndDepth, {0.0f, 0.0f, 0.0f, 1.0f});
}

void Rendering::RenderCamera(Camera& camera) {
    if (mGraphics == nullptr) {
        return;
    }
    // With the limit at 4, a camera draw and three nested in it pass and the next is refused,
    // which also stops two mirrors from rendering each other without end. Returning before the
    // push keeps mCurrent balanced.
    if (static_cast<int>(mCurrent.size()) >= kMaxNestedRenders) {
        LogLine(LogSeverity::Warning, "RENDER: camera on '" + camera.name() + "' not drawn: more than " +
                                          std::to_string(kMaxNestedRenders) +
                                          " camera draws inside each other");
        return;
    }
    const Handle<Camera> self(&camera);
    mCurrent.push_back(&camera);
    const std::size_t level = mCurrent.size() - 1;
    // One new level is enough, since each outer draw has already added its own.
    if (mLevels.size() <= level) {
        mLevels.push_back(std::make_unique<CameraScratch>());
    }
    // This draw's lists; a camera drawn from one of its hooks uses the next level's.
    CameraScratch& scratch = *mLevels[level];

    CollectHooks(*camera.gameObject(), scratch.cameraHooks);
    for (CameraRenderHook* hook : scratch.cameraHooks) {
        hook->OnPreRender(camera);
    }

    std::vector<ImageEffect*>& effects = scratch.effects;
    // Collected after OnPreRender, as the view below is read after it, so a hook can still switch
    // effects or change the camera for this draw.
    CollectHooks(*camera.gameObject(), effects);
    CameraView view;
    view.view = camera.worldToCameraMatrix();
    view.projection = camera.projectionMatrix();
    view.clearFlags = ToClearFlags(camera.clearFlags());
    view.clearColor = camera.backgroundColor();
    view.cullingMask = camera.cullingMask();
    std::shared_ptr<RenderTexture> frame;
    if (effects.empty()) {
        view.target = camera.targetTexture().get();
        view.viewportRect = camera.rect();
    } else {
        // The viewport rect is left at its default here, as the temporary is already requested at
        // the size of the camera's viewport.
        frame = mGraphics->TemporaryTextures().Get(camera.pixelWidth(), camera.pixelHeight(),
                                                   RenderTextureFormat::RGBA8, true);
        view.target = frame.get();
    }

    DrawList& list = scratch.list;
    list.Clear();
    // Hooks may enable, disable or destroy renderers while the list is walked, so the walk goes over
    // handles to the renderers registered when it began.
    scratch.renderers.assign(mRenderers.begin(), mRenderers.end());
    for (const Handle<Renderer>& handle : scratch.renderers) {
        Renderer* renderer = handle.Get();
        if (renderer == nullptr || !renderer->isActiveAndEnabled() ||
            !camera.Sees(renderer->gameObject()->layer())) {
            continue;
        }
        CollectHooks(*renderer->gameObject(), scratch.objectHooks);
        for (RenderObjectHook* hook : scratch.objectHooks) {
            hook->OnWillRenderObject(camera);
        }
        // The handle is tested first: renderer may dangle after the hooks and must not be touched
        // until the handle shows it is alive.
        if (handle.Get() == nullptr || !renderer->isActiveAndEnabled()) {
            continue;  // its own hook switched it off or destroyed it
        }
        // A hook destroyed the camera, so the reference is dead; the steps below skip its use but
        // still clear the list and pop mCurrent.
        if (self.Get() == nullptr) {
            break;
        }
        renderer->AppendDraws(list, camera);
    }
    if (self.Get() != nullptr) {
        for (DrawSource* source : mDrawSources) {
            source->AppendDraws(list, camera);
        }
    }
    // With effects, frame is null when the pool gave no texture, and then nothing is drawn.
    if (self.Get() != nullptr && (effects.empty() || frame)) {
        mGraphics->Render(list, view);
        if (!effects.empty()) {
            RunImageEffects(camera, effects, std::move(frame));
        }
    }
    list.Clear();
    mCurrent.pop_back();
}

// Passes the picture from effect to effect. With three effects, the first reads frame and writes a
// temporary, the second reads that and writes another, and the third writes the camera's target.
// The caller makes sure there is at least one effect.
void Rendering::RunImageEffects(Camera& camera, const std::vector<ImageEffect*>& effects,
                                std::shared_ptr<RenderTexture> frame) {
    RenderTexturePool& pool = mGraphics->TemporaryTextures();
    std::shared_ptr<RenderTexture> source = std::move(frame);
    for (std::size_t i = 0; i < effects.size(); ++i) {
        const bool last = i + 1 == effects.size();
        std::shared_ptr<RenderTexture> next;
        if (!last) {
            next = pool.Get(source->Width(), source->Height());
            if (!next) {
                break;
            }
        }
        effects[i]->OnRenderImage(*source, last ? camera.targetTexture().get() : next.get());
        // Released as soon as it has been read, so the chain holds at most two temporaries at a
        // time.
        pool.Release(source);
        source = std::move(next);
    }
    // Still set only when the loop broke off early; after the last effect next is null, and so is
    // source.
    if (source) {
        pool.Release(source);
    }
}

}  // namespace engine
