/*
 * Binds the component and member names used in prefab data to C++ types, setters and fields. It
 * first runs the registration functions of the UI, clouds and game UI, then adds the fireworks'
 * types and the scene's own once per registry. The strings are the data format: renaming one here
 * breaks prefabs that use it, while renaming the C++ member behind it does not.
 */
#include "game/scene/scene_prefab_types.h"

#include "engine/gfx/material.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/prefab_fields.h"
#include "engine/resources/resources.h"
#include "framework/window/ui_component_types.h"
#include "game/clouds/clouds_prefab_types.h"
#include "game/effects/custom_bloom.h"
#include "game/effects/water_plane.h"
#include "game/fireworks/fireworks_prefab_types.h"
#include "game/ui/game_ui_prefab_types.h"

void RegisterScenePrefabTypes(engine::ComponentRegistry& registry) {
    using engine::Field;
    using engine::Property;
    // These three calls run on each call of this function, before the guard below, so they have to
    // cope with being repeated themselves.
    RegisterUIComponentTypes();
    RegisterCloudsPrefabTypes(registry);
    RegisterGameUIPrefabTypes(registry);
    // "SpriteRenderer" doubles as the mark that the rest was already registered. Registering that
    // name elsewhere beforehand would make this function skip the fireworks, collider, water and
    // bloom types.
    if (registry.Find("SpriteRenderer") != nullptr) {
        return;
    }
    RegisterFireworksPrefabTypes(registry);
    // Property goes through a setter, Field further down names a data member directly. Material
    // and sorting order are bound to setters of the base class Renderer.
    registry.Register<engine::SpriteRenderer>("SpriteRenderer",
                                              Property("sprite", &engine::SpriteRenderer::SetSprite),
                                              Property("material", &engine::Renderer::SetSharedMaterial),
                                              Property("color", &engine::SpriteRenderer::SetColor),
                                              Property("sortingOrder", &engine::Renderer::SetSortingOrder),
                                              Property("flipX", &engine::SpriteRenderer::SetFlipX),
                                              Property("flipY", &engine::SpriteRenderer::SetFlipY));
    registry.Register<engine::BoxCollider2D>("BoxCollider2D",
                                             Property("size", &engine::BoxCollider2D::SetSize),
                                             Property("offset", &engine::Collider2D::SetOffset));
    registry.Register<engine::CircleCollider2D>("CircleCollider2D",
                                                Property("radius", &engine::CircleCollider2D::SetRadius),
                                                Property("offset", &engine::Collider2D::SetOffset));
    registry.Register<WaterPlane>("WaterPlane", Field("reflectTexSize", &WaterPlane::reflectTexSize),
                                  Field("reflectLayers", &WaterPlane::reflectLayers),
                                  Field("clipPlaneOffset", &WaterPlane::clipPlaneOffset),
                                  Field("reflectRTNameInShader", &WaterPlane::reflectRTNameInShader),
                                  Field("reflectType", &WaterPlane::reflectType,
                                        {{"Once", ReflectType::Once}, {"RealTime", ReflectType::RealTime}}));
    registry.Register<CustomBloom>("CustomBloom", Field("iterations", &CustomBloom::iterations),
                                   Field("blurSpread", &CustomBloom::blurSpread),
                                   Field("downSample", &CustomBloom::downSample),
                                   Field("luminanceThreshold", &CustomBloom::luminanceThreshold),
                                   Field("intensity", &CustomBloom::intensity));
}
