#pragma once
// Hooks that components implement to take part in camera draws. A component derives from Component
// and from one or more of these; the camera finds them on the objects involved, calls only those that
// are enabled on an active object, and calls them in component order.
//
// - RenderObjectHook::OnWillRenderObject(camera): on the object of each renderer a camera is about to
//   draw (enabled, on an active object, on a layer the camera sees), once per renderer and camera draw,
//   before the renderer adds its draws. A hook may render another camera (a mirror); the outer draw
//   goes on afterwards.
// - CameraRenderHook::OnPreRender(camera): on the camera's own object, before the camera collects its
//   renderers.
// - ImageEffect::OnRenderImage(source, destination): on the camera's object, after the camera drew its
//   renderers. A camera with image effects draws into a temporary texture of its pixel size; each
//   effect in turn reads the previous result and must write the whole destination (null: the screen;
//   the last effect writes the camera's target). Temporaries are released when the chain ends.
//
// All are called on the main thread during the Draw phase (or inside Camera::Render).

namespace engine {

class Camera;
class RenderTexture;

class RenderObjectHook {
public:
    virtual ~RenderObjectHook() = default;
    virtual void OnWillRenderObject(Camera& camera) = 0;
};

class CameraRenderHook {
public:
    virtual ~CameraRenderHook() = default;
    virtual void OnPreRender(Camera& camera) = 0;
};

class ImageEffect {
public:
    virtual ~ImageEffect() = default;
    virtual void OnRenderImage(RenderTexture& source, RenderTexture* destination) = 0;
};

}  // namespace engine
