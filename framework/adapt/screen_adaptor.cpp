/*
 * Reshapes a camera's view at Awake from the ratio of screen shape to design shape, and records
 * the orthographic size before and after. Adapter reads the camera's current size rather than the
 * recorded one, so each further call adapts an already adapted view. Only Awake fills in srcSize,
 * destSize and finish.
 */
#include "framework/adapt/screen_adaptor.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/reference_visitor.h"
#include "engine/render/camera.h"
#include "framework/adapt/screen_adapt_util.h"
#include "framework/log/debuger.h"

void ScreenAdaptor::Awake() {
    if (Camera2D.Get() == nullptr) {
        Camera2D = GetComponent<engine::Camera>();
    }
    engine::Camera* camera = Camera2D.Get();
    if (camera == nullptr) {
        Debuger::LogWarning("ScreenAdaptor : no camera to adapt on '", name(), "'");
        return;
    }
    // Must be read before Adapter overwrites the camera's size.
    result.srcSize = camera->orthographicSize();
    Adapter();
    result.finish = true;
    result.destSize = camera->orthographicSize();
}

void ScreenAdaptor::Adapter() {
    const glm::vec2 screen = ScreenAdaptUtil::ScreenSize();
    Screen_width = static_cast<int>(screen.x);
    Screen_height = static_cast<int>(screen.y);
    engine::Camera* camera = Camera2D.Get();
    if (camera == nullptr) {
        return;
    }
    if (Screen_width <= 0 || Screen_height <= 0 || Design_width <= 0.0f || Design_height <= 0.0f) {
        Debuger::LogWarning("ScreenAdaptor : cannot adapt to a screen of ", Screen_width, " x ",
                            Screen_height, " for a design of ", Design_width, " x ", Design_height);
        return;
    }
    const float width = static_cast<float>(Screen_width);
    const float height = static_cast<float>(Screen_height);
    const float size = camera->orthographicSize();
    if (ScaleTpye == Orientation::Vertical) {
        const float a = width / height;
        const float b = Design_width / Design_height;
        // The ratios of equal shapes are computed the same way, so they compare equal exactly; the
        // tolerance only absorbs sizes that round to the same shape.
        if (std::abs(a / b - 1.0f) < 1e-6f) {
            return;
        }
        if (a >= 0.47f && a <= 0.6f) {
            // 1080 x 2160 on the default design gives 0.5 / 0.5625 = 0.8889, so with FixedValue 0
            // a size of 5 becomes about 4.44.
            camera->SetOrthographicSize(FixedValue + (a / b) * size);
            result.isFullGlassScreen = true;
        } else {
            // 768 x 1024 on the default design: a = 0.75 and b = 0.5625, so a size of 5 grows by
            // 0.1875 * 1.3333 = 0.25 to 5.25.
            camera->SetOrthographicSize(size + (a - b) * (a / b));
        }
        return;
    }
    const float a = height / width;
    const float b = Design_height / Design_width;
    if (a >= 1.9f) {
        camera->SetOrthographicSize(FixedValue + (a / b) * size);
    } else {
        // A 2400 x 1080 screen for a 1920 x 1080 design gives 0.45 / 0.5625 = 0.8, so a field of
        // view of 60 becomes 48.
        camera->SetFieldOfView(camera->fieldOfView() * (a / b));
    }
}

void ScreenAdaptor::VisitReferences(engine::ReferenceVisitor& visit) {
    visit(Camera2D);
}
