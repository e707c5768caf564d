#pragma once
// ScreenAdaptor: adapts the main 2-D camera to the screen's shape once, when the component is
// created, and keeps the result for the clouds (which scale by destSize / srcSize).
//
// Adapter(), for a = screen ratio and b = design ratio:
// - Vertical (a = width / height, b = Design_width / Design_height): a / b = 1 changes nothing; for
//   0.47 <= a <= 0.6 the orthographic size becomes FixedValue + (a / b) * size and isFullGlassScreen
//   is set; otherwise size + (a - b) * (a / b).
// - Horizontal (a = height / width, b = Design_height / Design_width): for a >= 1.9 the orthographic
//   size becomes FixedValue + (a / b) * size; otherwise the field of view is multiplied by a / b.
//
// Camera2D is the camera set in the scene, else the camera on the same object. Without a camera, or
// with a screen or design size that has a zero side, nothing changes (logged) and `finish` stays false
// with both sizes 1, so the ratio the clouds read is 1.
// Main thread only.

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Camera;
}  // namespace engine

enum class Orientation { Horizontal = 0, Vertical = 1 };

struct AdaptResult {
    bool finish = false;
    bool isFullGlassScreen = false;
    float srcSize = 1.0f;   // the orthographic size before adaptation
    float destSize = 1.0f;  // after
};

class ScreenAdaptor : public engine::Component {
public:
    static constexpr bool kCopyable = true;

    engine::Handle<engine::Camera> Camera2D;
    float Design_width = 1080.0f;
    float Design_height = 1920.0f;
    int Screen_width = 0;
    int Screen_height = 0;
    Orientation ScaleTpye = Orientation::Vertical;
    float FixedValue = 0.0f;
    AdaptResult result;

    // Measures the screen and adapts the camera (see above).
    void Adapter();

protected:
    void Awake() override;
    void VisitReferences(engine::ReferenceVisitor& visit) override;
};
