#pragma once
// UICamera: the component on the UI camera's object. currentCamera is the camera on the same object
// (taken when the component is created); onPreRenderCallback is raised just before that camera renders,
// which is when UI widgets that feed their own materials send their values.
//
// Main thread only; the event is raised in the Draw phase.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/render/render_hooks.h"

namespace engine {
class Camera;
}  // namespace engine

class UICamera : public engine::Component, public engine::CameraRenderHook {
public:
    static constexpr bool kCopyable = true;

    UICamera() = default;
    // A copy takes the camera of its own object when it wakes, and starts without listeners.
    UICamera(const UICamera& other) : Component(other) {}

    engine::Camera* currentCamera() const { return mCamera.Get(); }
    engine::Event<> onPreRenderCallback;

    void OnPreRender(engine::Camera& camera) override;

protected:
    void Awake() override;

private:
    engine::Handle<engine::Camera> mCamera;
};
