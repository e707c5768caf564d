/*
 * Prepares a template launcher and makes the copies that fly from it. Init ties template and
 * shooter together and gives the template its own materials, recorded in a list that
 * SetColorMultiplier and ResetAllColor later write to. For a launch, a subclass calls BeginFire,
 * sends the returned copy off itself, then passes it to EndFire.
 */
#include "game/fireworks/shooter_base.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/gfx/material.h"
#include "engine/gfx/shader.h"
#include "engine/particles/particle_system.h"
#include "framework/log/debuger.h"
#include "game/fireworks/firework_emitter_controller.h"
#include "game/fireworks/firework_emitter_manager.h"
#include "game/fireworks/firework_names.h"
#include "game/fireworks/shooter_manager.h"
#include "game/flow/data_response_msgs.h"

namespace {

// A property counts when it is set on the material or only present among the shader's defaults. A
// material without a shader is judged by its own properties alone.
bool HasProperty(const engine::Material& material, engine::PropertyId id) {
    if (material.Properties().Has(id)) {
        return true;
    }
    const auto& shader = material.GetShader();
    return shader != nullptr && shader->Defaults().Has(id);
}

}  // namespace

std::string ShooterBase::bareName() const {
    return FireworkNames::BareName(nameID);
}

void ShooterBase::Init(FireworkEmitterController& emitterController) {
    srcEmitterController = &emitterController;
    // weak_from_this gives a usable reference only once a shared_ptr owns the shooter, so Init
    // must not run on a shooter created any other way.
    emitterController.shooter = weak_from_this();
    // CloneMaterials tests and reads the property through this id, so it has to be resolved first.
    m_ShaderID_ColorMultiplier = engine::ShaderPropertyId(kColorMultiplier);
    CloneMaterials();
}

void ShooterBase::CloneMaterials() {
    FireworkEmitterController* source = srcEmitterController.Get();
    if (source == nullptr) {
        return;
    }
    for (engine::ParticleSystem* ps : source->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        engine::RendererModule& renderer = ps->renderer();
        if (renderer.enabled && renderer.material != nullptr) {
            renderer.material = CloneMaterial(renderer.material, "material", ps->name());
        }
        // The trail material is stored in the renderer module but depends on the trail module's
        // switch, so it is copied even when the renderer itself is disabled.
        if (ps->trails().enabled && renderer.trailMaterial != nullptr) {
            renderer.trailMaterial = CloneMaterial(renderer.trailMaterial, "trailMaterial", ps->name());
        }
    }
}

std::shared_ptr<engine::Material> ShooterBase::CloneMaterial(const std::shared_ptr<engine::Material>& source,
                                                             std::string_view what, std::string_view psName) {
    auto copy = std::make_shared<engine::Material>(*source);
    copy->SetName(source->Name() + "_clone");
    if (HasProperty(*copy, m_ShaderID_ColorMultiplier)) {
        // The value is captured before any focus change touches it, which is what lets
        // ResetAllColor restore it. A copy without the property is still returned and used, but
        // colour changes pass it by.
        m_MaterialInfoList.push_back({copy, copy->GetVector(m_ShaderID_ColorMultiplier)});
    } else {
        Debuger::LogWarning("can't find \"ShaderID_ColorMultiplier\" property in ", what,
                            ", material = ", copy->Name(), ", ps = ", psName);
    }
    return copy;
}

void ShooterBase::SetColorMultiplier(const glm::vec4& colorMultiplier) {
    for (const MaterialInfo& info : m_MaterialInfoList) {
        info.material->SetVector(m_ShaderID_ColorMultiplier, colorMultiplier);
    }
}

void ShooterBase::ResetAllColor() {
    for (const MaterialInfo& info : m_MaterialInfoList) {
        info.material->SetVector(m_ShaderID_ColorMultiplier, info.initColorMultiplier);
    }
}

FireworkEmitterController* ShooterBase::BeginFire() {
    FireworkEmitterController* source = srcEmitterController.Get();
    if (source == nullptr) {
        return nullptr;
    }
    if (m_Manager != nullptr) {
        // The record goes into the template, so this must happen before Instantiate copies it.
        // With nothing queued the template keeps the data of earlier launches.
        if (const std::optional<InformFire> data = m_Manager->PopNewestData(nameID)) {
            source->SetData(*data);
        }
    }
    engine::Transform* t = source->transform();
    engine::GameObject* copy = engine::Instantiate(*source->gameObject(), t->position(), t->rotation());
    FireworkEmitterController* fired =
        copy != nullptr ? copy->GetComponent<FireworkEmitterController>() : nullptr;
    if (fired == nullptr) {
        Debuger::LogError("BeginFire: could not copy the launcher ", nameID, "; launch skipped");
        // A copy that lacks the controller could never be launched or registered, so it is removed
        // rather than left in the scene.
        if (copy != nullptr) {
            engine::Destroy(copy);
        }
        return nullptr;
    }
    copy->SetActive(true);
    if (engine::Transform* parent = holder.Get()) {
        copy->transform()->SetParent(parent, true);
    }
    fired->shooter = source->shooter;
    return fired;
}

void ShooterBase::EndFire(FireworkEmitterController& emitterController) {
    if (FireworkEmitterManager* emitters = FireworkEmitterManager::Instance()) {
        emitters->AddEmitterController(&emitterController);
    }
}
