#include "framework/window/ui_component_types.h"

#include <string>
#include <string_view>
#include <utility>

#include "engine/render/camera.h"
#include "engine/resources/component_registry.h"
#include "engine/ui/prefab/ui_prefab_types.h"
#include "framework/adapt/screen_adapt_scaler.h"
#include "framework/adapt/screen_adaptor.h"
#include "framework/adapt/ui_adapt_pos_from_design.h"
#include "framework/adapt/ui_adaptor.h"
#include "framework/adapt/ui_effect_render_order.h"
#include "framework/window/ui_camera.h"
#include "framework/window/ui_event_listener.h"

namespace engine {

template <>
struct FieldCodec<CameraClearFlags> {
    static bool Read(const nlohmann::json& v, CameraClearFlags& out, FieldContext&) {
        static constexpr std::pair<std::string_view, CameraClearFlags> kNames[] = {
            {"SolidColor", CameraClearFlags::SolidColor},
            {"Depth", CameraClearFlags::Depth},
            {"Nothing", CameraClearFlags::Nothing}};
        if (v.is_string()) {
            for (const auto& [name, value] : kNames) {
                if (name == v.get<std::string>()) {
                    out = value;
                    return true;
                }
            }
            return false;
        }
        if (!v.is_number_integer() || v.get<int>() < 0 || v.get<int>() > 2) {
            return false;
        }
        out = static_cast<CameraClearFlags>(v.get<int>());
        return true;
    }
};

}  // namespace engine

namespace {

void RegisterAll() {
    using namespace engine;
    ComponentRegistry& registry = ComponentRegistry::Global();
    RegisterUIPrefabTypes(registry);
    registry.Register<Camera>("Camera", Property("orthographic", &Camera::SetOrthographic),
                              Property("orthographicSize", &Camera::SetOrthographicSize),
                              Property("fieldOfView", &Camera::SetFieldOfView),
                              Property("nearClipPlane", &Camera::SetNearClipPlane),
                              Property("farClipPlane", &Camera::SetFarClipPlane),
                              Property("depth", &Camera::SetDepth),
                              Property("clearFlags", &Camera::SetClearFlags),
                              Property("backgroundColor", &Camera::SetBackgroundColor),
                              Property("cullingMask", &Camera::SetCullingMask));
    registry.Register<UICamera>("UICamera");
    registry.Register<UIEventListener>("UIEventListener");
    registry.Register<UIClickListener>("UIClickListener");
    registry.Register<UIPressListener>("UIPressListener");
    registry.Register<UIAdaptor>("UIAdaptor");
    registry.Register<ScreenAdaptScaler>("ScreenAdaptScaler",
                                         Field("designWidth", &ScreenAdaptScaler::designWidth),
                                         Field("designHeight", &ScreenAdaptScaler::designHeight));
    registry.Register<UIAdaptPosFromDesign>("UIAdaptPosFromDesign",
                                            Field("adaptX", &UIAdaptPosFromDesign::adaptX),
                                            Field("adaptY", &UIAdaptPosFromDesign::adaptY));
    registry.Register<ScreenAdaptor>(
        "ScreenAdaptor", Field("Camera2D", &ScreenAdaptor::Camera2D),
        Field("Design_width", &ScreenAdaptor::Design_width),
        Field("Design_height", &ScreenAdaptor::Design_height),
        Field("ScaleTpye", &ScreenAdaptor::ScaleTpye,
              {{"Horizontal", Orientation::Horizontal}, {"Vertical", Orientation::Vertical}}),
        Field("FixedValue", &ScreenAdaptor::FixedValue));
    registry.Register<UIEffectRenderOrder>("UIEffectRenderOrder");
}

}  // namespace

void RegisterUIComponentTypes() {
    static const bool registered = (RegisterAll(), true);
    (void)registered;
}
