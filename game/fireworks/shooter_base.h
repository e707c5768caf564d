#pragma once
// ShooterBase: decides when one firework kind is launched. Each shooter owns one template launcher in
// the scene ("emitter_" + the firework's name) and fires fresh copies of it; the template never flies.
// Two kinds: Shooter (automatic, on a cadence) and ShooterPlayer (press and release).
//
// Created by ShooterManager, which owns it (shared, so launcher copies can refer to their shooter
// weakly). A shooter starts not started, not paused, with boost multiple 1.
//
// Materials: Init gives the template's particle renderers their own copies of their materials (and
// trail materials), so the colour multiplier of one kind ("_ColorMultiplier") can be changed without
// touching the others; every copy of the template shares those.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/handle.h"
#include "engine/gfx/property_sheet.h"

namespace engine {
class Material;
class Transform;
}  // namespace engine

class FireworkEmitterController;
class ShooterManager;

class ShooterBase : public std::enable_shared_from_this<ShooterBase> {
public:
    static constexpr std::string_view kColorMultiplier = "_ColorMultiplier";

    explicit ShooterBase(ShooterManager* manager) : m_Manager(manager) {}
    virtual ~ShooterBase() = default;
    ShooterBase(const ShooterBase&) = delete;
    ShooterBase& operator=(const ShooterBase&) = delete;

    // The template's object name, "emitter_" + firework name.
    std::string nameID;
    engine::Handle<FireworkEmitterController> srcEmitterController;
    // Parent of fired copies.
    engine::Handle<engine::Transform> holder;
    // Automatic interval, seconds (a whole number: the table's FireTimeStep).
    float shootInterval = 2.0f;
    int boostMultiple = 1;
    bool startShoot = false;
    bool isPaused = false;

    // Stores the template, makes it point at this shooter and copies its materials.
    virtual void Init(FireworkEmitterController& emitterController);
    virtual void Destroy() {}
    virtual void Update() = 0;

    // Applies the newest queued level record to the template, then makes an active copy of the
    // template at its place under `holder`. Null when the template is gone or the copy could not be
    // made (logged); the caller then skips the launch.
    FireworkEmitterController* BeginFire();
    // Registers the launched copy with the launchers in flight.
    void EndFire(FireworkEmitterController& emitterController);

    void CloneMaterials();
    // Writes the vector to "_ColorMultiplier" of every copied material that has it.
    void SetColorMultiplier(const glm::vec4& colorMultiplier);
    // Writes back each material's value from when it was copied.
    void ResetAllColor();

    // nameID without "emitter_".
    std::string bareName() const;
    std::size_t colorMaterialCount() const { return m_MaterialInfoList.size(); }

protected:
    struct MaterialInfo {
        std::shared_ptr<engine::Material> material;
        glm::vec4 initColorMultiplier{1.0f};
    };

    ShooterManager* manager() const { return m_Manager; }

private:
    // A copy of `source` named source + "_clone", recorded when it has the colour multiplier.
    std::shared_ptr<engine::Material> CloneMaterial(const std::shared_ptr<engine::Material>& source,
                                                    std::string_view what, std::string_view psName);

    ShooterManager* m_Manager;
    std::vector<MaterialInfo> m_MaterialInfoList;
    engine::PropertyId m_ShaderID_ColorMultiplier{};
};
