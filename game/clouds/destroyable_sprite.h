#pragma once
// DestroyableSprite: a sprite that explosions burn away little by little (the clouds).
//
// It sits on an object with a SpriteRenderer whose sprite covers its whole texture with the pivot in the
// centre, and keeps two images of its state, changed together by every hit:
// - the picture: two render textures of the texture's size used in turn (RenderProcessor); it starts as
//   a copy of the texture, and each hit erodes the alpha of a disc around the hit point. The renderer's
//   material draws from the latest one (_CurTex, with _AlphaRangeMin and _AlphaRangeMax);
// - the cell grid (grid_info.h): what game logic asks. Each hit takes the damage from every non-empty
//   cell whose centre is within the radius of the hit's cell. Nothing is ever read back from the GPU.
//
// Without a device only the grid exists (the sprite's pixels must be readable either way); hits, "all
// destroyed", aim points and reset behave the same.
//
// Units: world positions and radii in world units; the sprite's size is its texture size / pixels per
// unit (before the object's scale). Damage is the amount taken from a cell's value (cells start at 0..1).
//
// Copies (Instantiate) take the settings and build their own picture and grid. Main thread only.

#include "engine/core/component.h"
#include "engine/render/render_hooks.h"
#include "game/clouds/grid_info.h"
#include "game/clouds/render_processor.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <memory>

namespace engine {
class Camera;
class Material;
class SpriteRenderer;
struct Sprite;
}  // namespace engine

// One hit's outcome: whether any cell was damaged, and how many.
struct DestroyResult {
    bool isHit = false;
    int hitCount = 0;
};

class DestroyableSprite : public engine::Component, public engine::RenderObjectHook {
public:
    static constexpr bool kCopyable = true;
    static constexpr int kDefaultPixelSizePerGrid = 8;
    // Damage beyond this empties any cell; larger (or infinite) damage is taken as this much, so the
    // kernel never multiplies infinity by zero.
    static constexpr float kMaxDamage = 1.0e6f;

    DestroyableSprite();
    // Copies the settings only; the copy builds its own picture and grid when it wakes.
    DestroyableSprite(const DestroyableSprite& other);
    ~DestroyableSprite() override;

    // Cell edge in texture pixels; read when the component wakes (below 1 it is logged and 8 is used).
    int pixelSizePerGrid = kDefaultPixelSizePerGrid;

    // One hit at worldPos with a radius in world units, taking normalizedDamage from every cell it
    // covers. Damage that is not a positive number changes nothing and reports no hit. The picture is
    // eroded for every hit with positive damage, also when no cell was counted.
    DestroyResult DestroyPixel(const glm::vec3& worldPos, float radius, float normalizedDamage);
    // Every considered cell is empty. ignoreOutsideScreen: only cells whose centre is strictly inside the
    // main camera's view are considered (all cells when there is no main camera).
    bool IsAllDestroyed(bool ignoreOutsideScreen) const;
    // The centre of a random considered cell that is not empty (same rule as above); false and (0, 0, 0)
    // when there is none.
    bool TryGetRandomPositionInside(glm::vec3& worldPos, bool ignoreOutsideScreen) const;
    // Back to the whole picture and the initial grid.
    void DoReset();
    // The object's local scale becomes (scale, scale, 1).
    void SetScale(float scale);
    // The drawn opacity range (applied before the next draw).
    void SetAlphaRange(float min, float max);

    // Whole cell numbers (x = column, y = row) of a world point; the point need not be on the sprite.
    glm::vec2 WorldToGridPos(const glm::vec3& worldPos) const;
    // The world position of a cell's centre.
    glm::vec3 GridToWorldPos(int gx, int gy) const;
    // Texture coordinates of a world point (0..1 over the sprite from its lower left; not clamped).
    glm::vec2 WorldToUV(const glm::vec3& worldPos) const;

    int OriginGridValidCount() const { return m_OriginGridValidCount; }
    float PerGridSize() const { return m_PerGridSize; }
    float AlphaRangeMin() const { return m_AlphaRangeMin; }
    float AlphaRangeMax() const { return m_AlphaRangeMax; }
    const GridInfoArray& Grid() const { return m_Grid; }
    // The picture (empty without a device).
    const RenderProcessor& Picture() const { return m_CurRenderInfo; }
    // The material the renderer draws the sprite with (null without one).
    engine::Material* DrawingMaterial() const { return m_Material; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnWillRenderObject(engine::Camera& camera) override;

    // A material for the renderer to draw with, or null to use the renderer's own copy of its material.
    virtual std::shared_ptr<engine::Material> InitMaterial() { return nullptr; }
    // Called before a draw after the drawing material got the latest picture and alpha range.
    virtual void OnUpdateMaterialProperty(engine::Material& material) { (void)material; }

    engine::SpriteRenderer* SpriteRendererOf() const { return m_SpriteRenderer; }

private:
    void InitTex();
    void CreateGrid();
    void CopyGridFromOrigial();
    // The cells IsAllDestroyed and TryGetRandomPositionInside look at.
    template <class Visit>
    void ForEachConsideredCell(bool ignoreOutsideScreen, Visit&& visit) const;
    // The picture's pixels a hit at (u, v) with radius r (a fraction of the width) can change.
    engine::PixelRect HitRegion(const glm::vec2& uv, float r) const;

    engine::SpriteRenderer* m_SpriteRenderer = nullptr;
    std::shared_ptr<const engine::Sprite> m_OriginalSprite;
    float m_UnitPerPixel = 0.0f;
    glm::vec2 m_WorldSize{0.0f};
    std::shared_ptr<const GridInfoArray> m_OriginalGrid;
    int m_OriginGridValidCount = 0;
    GridInfoArray m_Grid;
    float m_PerGridSize = 0.0f;
    RenderProcessor m_CurRenderInfo;
    engine::Material* m_Material = nullptr;
    std::shared_ptr<engine::Material> m_OwnMaterial;  // what InitMaterial gave, kept alive here
    std::unique_ptr<engine::Material> m_KernelMat;
    bool m_IsDirty = true;
    float m_AlphaRangeMin = 0.0f;
    float m_AlphaRangeMax = 1.0f;
};
