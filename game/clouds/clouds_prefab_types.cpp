/*
 * Teaches the prefab loader to build the cloud components from JSON, with a codec for ramp keys
 * and a table of names and fields.
 */
#include "game/clouds/clouds_prefab_types.h"

#include "engine/resources/component_registry.h"
#include "engine/resources/prefab_fields.h"
#include "game/clouds/area_manager.h"
#include "game/clouds/cloud_sprite.h"
#include "game/clouds/color_ramp_creator.h"

namespace engine {

// One key of a cloud's colour ramp: [colour, time].
template <>
struct FieldCodec<RampKey> {
    // Accepts exactly two elements, such as ["#FF8000", 0.5]. The time is taken as it stands,
    // neither clamped nor sorted.
    static bool Read(const nlohmann::json& v, RampKey& out, FieldContext& context) {
        if (!v.is_array() || v.size() != 2 || !v[1].is_number()) {
            return false;
        }
        if (!FieldCodec<glm::vec4>::Read(v[0], out.color, context)) {
            return false;
        }
        out.time = v[1].get<float>();
        return true;
    }
};

}  // namespace engine

void RegisterCloudsPrefabTypes(engine::ComponentRegistry& registry) {
    using engine::Field;
    using engine::Property;
    // The first name registered stands for all four, so a second call stops here.
    if (registry.Find("CloudSprite") != nullptr) {
        return;
    }
    // Hp goes through SetHp, so a bad thickness in the data is replaced there; the other values
    // are written straight to their members.
    registry.Register<CloudSprite>(
        "CloudSprite", Field("pixelSizePerGrid", &CloudSprite::pixelSizePerGrid),
        Property("Hp", &CloudSprite::SetHp), Field("minAlpha", &CloudSprite::minAlpha),
        Field("maxAlpha", &CloudSprite::maxAlpha), Field("moveCurve", &CloudSprite::moveCurve));
    registry.Register<ColorRampCreator>("ColorRampCreator",
                                        Field("colorGradient", &ColorRampCreator::colorGradient));
    registry.Register<AreaManager>("AreaManager");
    registry.Register<Area>("Area", Field("id", &Area::id));
}
