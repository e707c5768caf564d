/*
 * Draws a planar reflection just before a camera draws the water. OnWillRenderObject drives it: it
 * fetches a reflection camera and the shared texture, mirrors the view, fits the near plane to the
 * water, renders, optionally blurs, and publishes the picture through the renderer's property
 * block. The reflection cameras are scene objects made by this component, cached per viewing
 * camera and destroyed in OnDestroy. m_IsReflectRendering blocks re-entry while the nested render
 * runs, so each exit after it is set must clear it, or no further reflection would be drawn.
 */
#include "game/effects/water_plane.h"

#include "engine/core/runtime.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/projection.h"
#include "engine/gfx/render_texture.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/rendering.h"

#include <glm/geometric.hpp>

#include <string>
#include <vector>

WaterPlane::WaterPlane(const WaterPlane& other)
    : engine::Component(other),
      reflectTexSize(other.reflectTexSize),
      reflectLayers(other.reflectLayers),
      clipPlaneOffset(other.clipPlaneOffset),
      reflectRTNameInShader(other.reflectRTNameInShader),
      blurSetting(other.blurSetting),
      reflectType(other.reflectType) {}

WaterPlane::~WaterPlane() = default;

void WaterPlane::Awake() {
    m_Renderer = GetComponent<engine::Renderer>();
}

void WaterPlane::OnWillRenderObject(engine::Camera& camera) {
    // In Once mode the first pass sets the flag, and later draws by whichever camera use what the
    // property block already holds.
    if (reflectType == ReflectType::Once && m_HasRenderedReflect) {
        return;
    }
    engine::Rendering& rendering = engine::Rendering::Of(gameObject()->scene().runtime());
    engine::Graphics* graphics = rendering.graphics();
    // The mirrored camera draws the water too; its own draw must not start another reflection.
    if (!isActiveAndEnabled() || m_Renderer == nullptr || !m_Renderer->isActiveAndEnabled() ||
        m_Renderer->DrawMaterial() == nullptr || graphics == nullptr || m_IsReflectRendering) {
        return;
    }
    m_IsReflectRendering = true;
    m_HasRenderedReflect = true;

    const glm::vec3 pos = transform()->position();
    const glm::vec3 normal = transform()->up();
    engine::Camera* reflectionCamera = CreateReflectCameraAndRT(camera);
    if (reflectionCamera == nullptr || !m_ReflectionRT) {
        m_IsReflectRendering = false;
        return;
    }
    // Copied first, because the matrices, culling mask and target set below must override what
    // comes over from the viewing camera.
    CopyParamsToReflectCamera(camera, *reflectionCamera);

    // For water at height 2 with normal (0, 1, 0) the plane is (0, 1, 0, -2), and a camera at
    // height 5 is mirrored to height -1.
    const glm::vec4 plane(normal, -glm::dot(normal, pos));
    const glm::mat4 reflection = BuildMirrorReflectMatrix(plane);
    // The product applies the reflection first and the view second: a world point is mirrored
    // about the water, then seen from the original camera.
    reflectionCamera->SetWorldToCameraMatrix(camera.worldToCameraMatrix() * reflection);
    reflectionCamera->transform()->SetPosition(
        glm::vec3(reflection * glm::vec4(camera.transform()->position(), 1.0f)));
    // Must follow SetWorldToCameraMatrix, as the clip plane has to be expressed in the mirrored
    // view; taken from the original camera's view it would cut the scene in the wrong place.
    const glm::vec4 clip = CameraSpacePlane(*reflectionCamera, pos, normal, 1.0f);
    reflectionCamera->SetProjectionMatrix(BuildObliqueProjectionMatrix(camera.projectionMatrix(), clip));
    reflectionCamera->SetCullingMask(reflectLayers);
    reflectionCamera->SetTargetTexture(m_ReflectionRT);

    // The mirror turns triangle winding around.
    const bool oldInvert = graphics->InvertCulling();
    graphics->SetInvertCulling(true);
    reflectionCamera->Render();
    // Puts back the previous value rather than false, in case culling was already inverted when
    // this draw began.
    graphics->SetInvertCulling(oldInvert);

    if (!m_MaterialPropertyBlock) {
        m_MaterialPropertyBlock = std::make_unique<engine::MaterialPropertyBlock>();
    }
    std::shared_ptr<engine::RenderTexture> shown = m_ReflectionRT;
    if (blurSetting.enable) {
        if (!m_BlurProcessor) {
            m_BlurProcessor = std::make_unique<BlurProcessor>();
            m_BlurProcessor->Create(rendering);
        }
        shown = m_BlurProcessor->Blur(m_ReflectionRT, blurSetting);
    }
    m_MaterialPropertyBlock->SetTexture(reflectRTNameInShader, shown);
    m_MaterialPropertyBlock->SetVector("_ReflectMap_TexelSize_Custom", shown->TexelSize());
    m_Renderer->SetPropertyBlock(*m_MaterialPropertyBlock);
    m_IsReflectRendering = false;
}

engine::Camera* WaterPlane::CreateReflectCameraAndRT(engine::Camera& currentCamera) {
    engine::Rendering& rendering = engine::Rendering::Of(gameObject()->scene().runtime());
    reflectTexSize = std::max(kMinReflectTexSize, reflectTexSize);
    if ((!m_ReflectionRT || m_OldReflectionTexSize != reflectTexSize) && rendering.graphics() != nullptr) {
        m_ReflectionRT.reset();
        m_ReflectionRT = engine::RenderTexture::Create(
            *rendering.graphics(), {reflectTexSize, reflectTexSize, engine::RenderTextureFormat::RGBA8, true,
                                    engine::FilterMode::Bilinear, engine::WrapMode::Clamp});
        if (m_ReflectionRT) {
            m_ReflectionRT->SetName("ReflectionTex_" + std::to_string(id().index));
        }
        m_OldReflectionTexSize = reflectTexSize;
    }

    // A handle can outlive its camera; such a stale entry is erased and a new camera is built for
    // the same key.
    if (auto found = m_ReflectionCameraDic.find(currentCamera.id()); found != m_ReflectionCameraDic.end()) {
        if (engine::Camera* existing = found->second.Get()) {
            return existing;
        }
        m_ReflectionCameraDic.erase(found);
    }
    engine::GameObject* object = gameObject()->scene().CreateGameObject(
        "ReflectCam" + std::to_string(id().index) + " for " + std::to_string(currentCamera.id().index));
    if (object == nullptr) {
        return nullptr;
    }
    object->transform()->SetPositionAndRotation(transform()->position(), transform()->rotation());
    auto* reflectionCamera = object->AddComponent<engine::Camera>();
    // Drawn only on demand, from here.
    reflectionCamera->SetEnabled(false);
    m_ReflectionCameraDic[currentCamera.id()] = reflectionCamera;
    return reflectionCamera;
}

void WaterPlane::CopyParamsToReflectCamera(const engine::Camera& cam, engine::Camera& reflectionCamera) {
    reflectionCamera.CopyFrom(cam);
}

glm::vec4 WaterPlane::CameraSpacePlane(const engine::Camera& cam, const glm::vec3& pos,
                                       const glm::vec3& normal, float sideSign) const {
    const glm::vec3 unitNormal = glm::normalize(normal);
    const glm::vec3 offsetPos = pos + unitNormal * clipPlaneOffset;
    const glm::mat4 m = cam.worldToCameraMatrix();
    const glm::vec3 cpos = glm::vec3(m * glm::vec4(offsetPos, 1.0f));
    // The normal is transformed with w = 0 so that the view's translation does not touch it, while
    // the point uses w = 1. The fourth component makes the plane equation zero at the offset
    // point: for view position (0, -3, 0) and normal (0, 1, 0) it is 3.
    const glm::vec3 cnormal = glm::normalize(glm::vec3(m * glm::vec4(unitNormal, 0.0f))) * sideSign;
    return {cnormal, -glm::dot(cpos, cnormal)};
}

glm::mat4 WaterPlane::BuildMirrorReflectMatrix(const glm::vec4& plane) {
    return engine::ReflectionMatrix(plane);
}

glm::mat4 WaterPlane::BuildObliqueProjectionMatrix(const glm::mat4& originProjectionMatrix,
                                                   const glm::vec4& clipPlaneInCameraSpace) {
    return engine::ObliqueNearPlaneProjection(originProjectionMatrix, clipPlaneInCameraSpace);
}

void WaterPlane::OnDestroy() {
    m_ReflectionRT.reset();
    for (auto& [camera, reflection] : m_ReflectionCameraDic) {
        // The cameras sit on objects of their own in the scene, so clearing the map alone would
        // leave them behind.
        if (engine::Camera* reflectionCamera = reflection.Get()) {
            engine::Destroy(reflectionCamera->gameObject());
        }
    }
    m_ReflectionCameraDic.clear();
    if (m_BlurProcessor) {
        m_BlurProcessor->Destroy();
    }
}
