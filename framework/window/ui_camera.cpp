/*
 * Forwards the pre-render hook to onPreRenderCallback, but only for the camera cached in Awake.
 */
#include "framework/window/ui_camera.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"

void UICamera::Awake() {
    mCamera = GetComponent<engine::Camera>();
}

void UICamera::OnPreRender(engine::Camera& camera) {
    if (&camera == mCamera.Get()) {
        onPreRenderCallback.Raise();
    }
}
