#pragma once
// WaterPlane: the water mirrors the scene above it. Whenever a camera is about to draw the water's
// renderer, the scene is drawn once more from that camera's mirror image below the water's plane into a
// square reflection texture (optionally blurred), which the water's material receives through the
// renderer's property block as reflectRTNameInShader ("_ReflectMap") with
// "_ReflectMap_TexelSize_Custom" = (1 / width, 1 / height, width, height).
//
// The plane goes through the object's position with the object's up vector as its normal. The mirrored
// camera has an oblique near plane on the water (moved clipPlaneOffset along the normal), so nothing
// below the surface shows in the reflection. With ReflectType::Once the reflection is drawn at the first
// camera draw only (a still picture of the sky); with RealTime at every draw by every camera. Each camera
// that draws the water gets its own hidden reflection camera; all share the one reflection texture.
//
// Needs a renderer on the same object; without one, its material, a device or when disabled it draws no
// reflection and says nothing. Main thread only.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/gfx/property_sheet.h"
#include "engine/render/render_hooks.h"
#include "game/effects/blur_processor.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {
class Camera;
class Renderer;
class RenderTexture;
}  // namespace engine

enum class ReflectType { Once = 0, RealTime = 1 };

class WaterPlane : public engine::Component, public engine::RenderObjectHook {
public:
    static constexpr bool kCopyable = true;
    static constexpr int kMinReflectTexSize = 4;

    WaterPlane() = default;
    // Copies the settings; the copy makes its own cameras and texture.
    WaterPlane(const WaterPlane& other);
    ~WaterPlane() override;

    int reflectTexSize = 256;                         // edge of the square reflection texture, pixels
    std::uint32_t reflectLayers = ~std::uint32_t{0};  // layers the mirrored camera draws
    float clipPlaneOffset = 0.07f;                    // world units along the normal
    std::string reflectRTNameInShader = "_ReflectMap";
    BlurSetting blurSetting;
    ReflectType reflectType = ReflectType::Once;

    // The mirrored camera for `currentCamera` (made on first use) after making sure the reflection
    // texture exists with reflectTexSize (raised to at least 4).
    engine::Camera* CreateReflectCameraAndRT(engine::Camera& currentCamera);
    // Every camera setting of cam onto the reflection camera.
    void CopyParamsToReflectCamera(const engine::Camera& cam, engine::Camera& reflectionCamera);
    // The plane through pos + normal * clipPlaneOffset with that normal (times sideSign), in cam's view
    // space, as (normal, distance).
    glm::vec4 CameraSpacePlane(const engine::Camera& cam, const glm::vec3& pos, const glm::vec3& normal,
                               float sideSign) const;
    // The reflection about a plane (n, d) with a unit normal n.
    static glm::mat4 BuildMirrorReflectMatrix(const glm::vec4& plane);
    // originProjectionMatrix with its near plane replaced by a view-space clip plane (Lengyel).
    static glm::mat4 BuildObliqueProjectionMatrix(const glm::mat4& originProjectionMatrix,
                                                  const glm::vec4& clipPlaneInCameraSpace);

    const std::shared_ptr<engine::RenderTexture>& ReflectionTexture() const { return m_ReflectionRT; }
    bool HasRenderedReflect() const { return m_HasRenderedReflect; }
    std::size_t ReflectionCameraCount() const { return m_ReflectionCameraDic.size(); }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnWillRenderObject(engine::Camera& camera) override;

private:
    engine::Renderer* m_Renderer = nullptr;
    std::shared_ptr<engine::RenderTexture> m_ReflectionRT;
    int m_OldReflectionTexSize = 0;
    bool m_IsReflectRendering = false;
    // By the drawing camera's id.
    std::unordered_map<engine::ObjectId, engine::Handle<engine::Camera>> m_ReflectionCameraDic;
    std::unique_ptr<engine::MaterialPropertyBlock> m_MaterialPropertyBlock;
    std::unique_ptr<BlurProcessor> m_BlurProcessor;
    bool m_HasRenderedReflect = false;
};
