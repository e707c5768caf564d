/*
 * Makes the UI shader widgets known to the global component registry under the type names prefabs
 * use. Plain fields are bound by member pointer, while values whose change has to be noticed are
 * bound to their setters. The public function runs the registration on its first call and does
 * nothing afterwards.
 */
#include "framework/uishader/ui_shader_types.h"

#include "engine/resources/component_registry.h"
#include "framework/uishader/ui_fill_amount.h"
#include "framework/uishader/ui_mask.h"
#include "framework/uishader/ui_progress_mask.h"
#include "framework/uishader/ui_to_color.h"

namespace {

void RegisterAll() {
    using engine::Field;
    using engine::Property;
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Global();
    registry.Register<UIFillAmount>("UIFillAmount", Field("startAmount", &UIFillAmount::startAmount),
                                    Field("fillAmount", &UIFillAmount::fillAmount));
    using Direction = UIProgressMask::DirectionType;
    // The strings are the spellings a prefab has to use for the direction. The value is bound as a
    // Property so that it passes through SetValue, which recomputes the visible range.
    registry.Register<UIProgressMask>("UIProgressMask", Field("foreground", &UIProgressMask::foreground),
                                      Field("direction", &UIProgressMask::direction,
                                            {{"Left_To_Right", Direction::Left_To_Right},
                                             {"Right_To_Left", Direction::Right_To_Left},
                                             {"Bottom_To_Top", Direction::Bottom_To_Top},
                                             {"Top_To_Bottom", Direction::Top_To_Bottom}}),
                                      Property("value", &UIProgressMask::SetValue));
    registry.Register<UIMask>("UIMask",
                              Field("fullRaycastLocationValid", &UIMask::m_FullRaycastLocationValid));
    // Both go through setters, which mark the material values as dirty; a direct write to the
    // members would not be sent.
    registry.Register<UIToColor>("UIToColor", Property("amount", &UIToColor::SetAmount),
                                 Property("targetColor", &UIToColor::SetTargetColor));
}

}  // namespace

void RegisterUIShaderWidgetTypes() {
    // A local static is initialised once, so later calls skip RegisterAll. The comma expression
    // only supplies a value to store.
    static const bool registered = (RegisterAll(), true);
    (void)registered;
}
