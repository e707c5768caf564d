/*
 * Keeps the damage to a sprite twice: as a grid of cells on the CPU, which decides hits and what
 * is left, and as a picture on the GPU, which is what the player sees. Awake prepares both from
 * the original sprite, DestroyPixel applies a blast to both, and DoReset restores both. Questions
 * about the remaining cells read only the grid. Changes raise a dirty flag, and OnWillRenderObject
 * hands the picture and alpha range to the material when it finds the flag set.
 */
#include "game/clouds/destroyable_sprite.h"

#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/material.h"
#include "engine/render/camera.h"
#include "engine/render/rendering.h"
#include "engine/render/sprite_renderer.h"
#include "framework/log/debuger.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The picture's alpha is 8-bit: a hit's damage is rounded up to whole steps of this on the GPU, so
// small damages are never lost to rounding while the grid keeps counting them.
constexpr float kAlphaStep = 1.0f / 255.0f;

}  // namespace

// Only the cell size is copied; grid, picture and materials are built by the copy's own Awake.
DestroyableSprite::DestroyableSprite(const DestroyableSprite& other)
    : engine::Component(other), pixelSizePerGrid(other.pixelSizePerGrid) {}

DestroyableSprite::DestroyableSprite() = default;
DestroyableSprite::~DestroyableSprite() = default;

void DestroyableSprite::Awake() {
    m_SpriteRenderer = GetComponent<engine::SpriteRenderer>();
    if (m_SpriteRenderer == nullptr) {
        Debuger::LogError("DestroyableSprite on '", name(), "' has no SpriteRenderer; nothing to destroy");
        return;
    }
    m_OriginalSprite = m_SpriteRenderer->sprite();
    // A subclass may supply a material of its own; null falls back to the renderer's.
    m_OwnMaterial = InitMaterial();
    if (m_OwnMaterial) {
        m_SpriteRenderer->SetSharedMaterial(m_OwnMaterial);
        m_Material = m_OwnMaterial.get();
    } else {
        m_Material = m_SpriteRenderer->material();
    }
    engine::Rendering& rendering = engine::Rendering::Of(gameObject()->scene().runtime());
    // Without a graphics device there is no kernel, and DestroyPixel then updates the grid alone.
    if (rendering.graphics() != nullptr) {
        m_KernelMat = std::make_unique<engine::Material>(rendering.FindShader("Hidden/DestroyableKernel"));
        m_KernelMat->SetName("DestroyableKernel");
    }
    // The order matters: CreateGrid needs the unit size that InitTex computes, and the copy needs
    // the grid that CreateGrid finds or builds.
    InitTex();
    CreateGrid();
    CopyGridFromOrigial();
}

void DestroyableSprite::InitTex() {
    if (!m_OriginalSprite) {
        return;
    }
    const engine::Sprite& sprite = *m_OriginalSprite;
    engine::Graphics* graphics = engine::Rendering::Of(gameObject()->scene().runtime()).graphics();
    if (graphics != nullptr && sprite.texture) {
        // Two buffers, because a blast reads the last picture while it draws the next.
        m_CurRenderInfo.Create(*graphics, sprite.textureSize.x, sprite.textureSize.y,
                               engine::RenderTextureFormat::RGBA8, 2);
        m_CurRenderInfo.ResetBuffer({0.0f, 0.0f, 0.0f, 1.0f});
        m_CurRenderInfo.Render(*sprite.texture);
        m_CurRenderInfo.SwapBuffer();
    }
    // Computed even without a device, since the grid depends on it. A 512 pixel wide sprite at 100
    // pixels per unit is 5.12 units wide.
    m_UnitPerPixel = 1.0f / sprite.pixelsPerUnit;
    m_WorldSize = glm::vec2(sprite.textureSize) * m_UnitPerPixel;
}

void DestroyableSprite::CreateGrid() {
    if (pixelSizePerGrid < 1) {
        Debuger::LogError("DestroyableSprite on '", name(), "': pixelSizePerGrid ", pixelSizePerGrid,
                          " is below 1; using ", kDefaultPixelSizePerGrid);
        pixelSizePerGrid = kDefaultPixelSizePerGrid;
    }
    // At 100 pixels per unit, 16 pixels per cell make a cell 0.16 units wide, before the object's
    // scale.
    m_PerGridSize = m_UnitPerPixel * static_cast<float>(pixelSizePerGrid);
    if (!m_OriginalSprite) {
        return;
    }
    const std::shared_ptr<const engine::Image>& pixels = m_OriginalSprite->pixels;
    // Sprites with the same pixels and cell size share one original grid. It is const; damage goes
    // only to the sprite's own m_Grid.
    if (const GridInfoCache::Entry* cached = GridInfoCache::Get(pixels, pixelSizePerGrid)) {
        m_OriginalGrid = cached->grid;
        m_OriginGridValidCount = cached->gridValidCount;
        return;
    }
    // The grid stays empty here, so no blast can report a hit on this sprite.
    if (!pixels) {
        Debuger::LogError("DestroyableSprite on '", name(), "': the sprite \"", m_OriginalSprite->name,
                          "\" is not readable on the CPU; it has no cells");
        return;
    }
    auto grid = std::make_shared<const GridInfoArray>(BuildInitialGrid(*pixels, pixelSizePerGrid));
    m_OriginalGrid = grid;
    m_OriginGridValidCount = CountValidCells(*grid);
    GridInfoCache::CacheIfNeed(pixels, pixelSizePerGrid, std::move(grid), m_OriginGridValidCount);
}

void DestroyableSprite::CopyGridFromOrigial() {
    if (!m_OriginalGrid) {
        return;
    }
    // Allocated on the first copy only; later resets overwrite the same cells.
    if (m_Grid.IsEmpty()) {
        m_Grid = GridInfoArray(m_OriginalGrid->rows(), m_OriginalGrid->columns());
    }
    const std::vector<GridInfo>& original = m_OriginalGrid->cells();
    std::vector<GridInfo>& cells = m_Grid.cells();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        cells[i].CopyFrom(&original[i]);
    }
}

// Damages every non-empty cell whose index lies within the radius of the blast's cell, then burns
// the same disc into the picture. The result counts cells only, so a blast into a hole already
// burnt reports no hit.
DestroyResult DestroyableSprite::DestroyPixel(const glm::vec3& worldPos, float radius,
                                              float normalizedDamage) {
    // Written so that NaN is refused as well.
    if (!(normalizedDamage > 0.0f)) {
        return {};
    }
    const float damage = std::min(normalizedDamage, kMaxDamage);
    // Only the x scale is used, which holds for the uniform scale SetScale gives.
    const float scaleX = std::abs(transform()->lossyScale().x);
    const glm::vec2 cell = WorldToGridPos(worldPos);
    const glm::vec2 uv = WorldToUV(worldPos);

    DestroyResult result;
    // The world radius in cells: radius 1 with cells of 0.16 at scale 2 gives 1 / 0.16 / 2 =
    // 3.125. Squaring it drops the sign, as the absolute value does for the picture below.
    const float cellRadius = radius / m_PerGridSize / scaleX;
    const float cellRadiusSquared = cellRadius * cellRadius;
    for (GridInfo& info : m_Grid.cells()) {
        if (info.IsEmpty()) {
            continue;
        }
        const float dx = cell.x - static_cast<float>(info.gx);
        const float dy = cell.y - static_cast<float>(info.gy);
        if (dx * dx + dy * dy <= cellRadiusSquared) {
            info.data -= damage;
            ++result.hitCount;
        }
    }
    result.isHit = result.hitCount > 0;

    if (m_KernelMat && m_CurRenderInfo.result()) {
        const float width = static_cast<float>(m_CurRenderInfo.bufferWidth());
        const float height = static_cast<float>(m_CurRenderInfo.bufferHeight());
        // The radius as a fraction of the width; its sign means nothing to a disc.
        const float r = std::abs(radius) / m_UnitPerPixel / width / scaleX;
        // For radius 1, 0.01 units per pixel, a 512 pixel buffer and scale 2, r is 100 / 512 / 2,
        // about 0.098 of the width, or 50 pixels.
        m_KernelMat->SetVector("_PosParams", {uv.x, uv.y, 0.0f, r});
        m_KernelMat->SetTexture("_LastTex", m_CurRenderInfo.result());
        m_KernelMat->SetFloat("_Aspect", width / height);
        m_KernelMat->SetFloat("_Damage", damage);
        m_KernelMat->SetFloat("_DamageStep", kAlphaStep);
        // Only the disc's pixels can change, so only they are drawn (identical to a full pass).
        m_CurRenderInfo.RenderRegion(*m_KernelMat, 0, HitRegion(uv, r));
        m_CurRenderInfo.SwapBuffer();
    }
    // Set even when no cell was hit, because the swap has changed which buffer the material must
    // show.
    m_IsDirty = true;
    return result;
}

engine::PixelRect DestroyableSprite::HitRegion(const glm::vec2& uv, float r) const {
    const float width = static_cast<float>(m_CurRenderInfo.bufferWidth());
    const float height = static_cast<float>(m_CurRenderInfo.bufferHeight());
    const float radiusPixels = r * width;
    const float cx = uv.x * width;
    const float cy = uv.y * height;
    // Pixel centres within the radius lie in these bounds; one pixel of margin on each side. Clamped in
    // floating point first, as the centre or radius may be huge; a NaN (from a NaN position) draws
    // nothing.
    const auto bound = [](float value, float limit) {
        return std::isnan(value) ? 0 : static_cast<int>(std::clamp(value, 0.0f, limit));
    };
    // With width 100, centre 50 and radius 10, left is floor(39.5) - 1 = 38 and right is
    // ceil(59.5) + 2 = 62, which is exclusive. A disc wholly beside the picture clamps both bounds
    // to the same edge and gives an empty rectangle.
    const int left = bound(std::floor(cx - radiusPixels - 0.5f) - 1.0f, width);
    const int right = bound(std::ceil(cx + radiusPixels - 0.5f) + 2.0f, width);
    const int bottom = bound(std::floor(cy - radiusPixels - 0.5f) - 1.0f, height);
    const int top = bound(std::ceil(cy + radiusPixels - 0.5f) + 2.0f, height);
    return {left, bottom, right - left, top - bottom};
}

void DestroyableSprite::OnWillRenderObject(engine::Camera& camera) {
    (void)camera;
    // Without a material the flag stays set. Once the values are handed over, further renders cost
    // nothing until the next change.
    if (!m_IsDirty || m_Material == nullptr) {
        return;
    }
    m_IsDirty = false;
    m_Material->SetTexture("_CurTex", m_CurRenderInfo.result());
    m_Material->SetFloat("_AlphaRangeMin", m_AlphaRangeMin);
    m_Material->SetFloat("_AlphaRangeMax", m_AlphaRangeMax);
    OnUpdateMaterialProperty(*m_Material);
}

// Visits the cells in grid order until the visitor returns false. With ignoreOutsideScreen, cells
// whose centre is off screen are skipped; if there is no main camera, every cell is visited.
template <class Visit>
void DestroyableSprite::ForEachConsideredCell(bool ignoreOutsideScreen, Visit&& visit) const {
    const engine::Camera* camera = ignoreOutsideScreen ? engine::Camera::main() : nullptr;
    // Cell centre -> clip space in one matrix, instead of a camera query per cell.
    const glm::mat4 toClip = camera != nullptr ? camera->projectionMatrix() * camera->worldToCameraMatrix() *
                                                     transform()->localToWorldMatrix()
                                               : glm::mat4(1.0f);
    for (const GridInfo& info : m_Grid.cells()) {
        if (camera != nullptr) {
            // The same cell centre as in GridToWorldPos: in a sprite 1.6 units wide with cells of
            // 0.16, column 0 lies at -0.8 + 0.08 = -0.72.
            const glm::vec4 local(
                static_cast<float>(info.gx) * m_PerGridSize - m_WorldSize.x / 2 + m_PerGridSize / 2,
                static_cast<float>(info.gy) * m_PerGridSize - m_WorldSize.y / 2 + m_PerGridSize / 2, 0.0f,
                1.0f);
            const glm::vec4 clip = toClip * local;
            // Maps clip space -1..1 to 0..1, so 0.5 becomes 0.75.
            const float x = 0.5f * (clip.x / clip.w + 1.0f);
            const float y = 0.5f * (clip.y / clip.w + 1.0f);
            // Written as a negated test so that NaN counts as off screen.
            if (!(x > 0.0f && x < 1.0f && y > 0.0f && y < 1.0f)) {
                continue;
            }
        }
        if (!visit(info)) {
            return;
        }
    }
}

bool DestroyableSprite::IsAllDestroyed(bool ignoreOutsideScreen) const {
    // Stays true when no cell is visited, so an empty grid, or one wholly off screen when that is
    // ignored, counts as destroyed.
    bool allEmpty = true;
    ForEachConsideredCell(ignoreOutsideScreen, [&](const GridInfo& info) {
        allEmpty = info.IsEmpty();
        // Stops at the first cell that still has something left.
        return allEmpty;
    });
    return allEmpty;
}

bool DestroyableSprite::TryGetRandomPositionInside(glm::vec3& worldPos, bool ignoreOutsideScreen) const {
    // The candidates are gathered first, so the draw is made among intact cells only and needs no
    // retries.
    std::vector<const GridInfo*> intact;
    ForEachConsideredCell(ignoreOutsideScreen, [&](const GridInfo& info) {
        if (!info.IsEmpty()) {
            intact.push_back(&info);
        }
        return true;
    });
    if (intact.empty()) {
        // Written on failure too, so callers must check the return value before using the
        // position.
        worldPos = glm::vec3(0.0f);
        return false;
    }
    const GridInfo& chosen = *intact[engine::Random::Index(intact.size())];
    worldPos = GridToWorldPos(chosen.gx, chosen.gy);
    return true;
}

void DestroyableSprite::DoReset() {
    // Grid and picture must go back together, or hits would no longer match what is shown.
    CopyGridFromOrigial();
    if (m_OriginalSprite && m_OriginalSprite->texture) {
        m_CurRenderInfo.Render(*m_OriginalSprite->texture);
        m_CurRenderInfo.SwapBuffer();
    }
    m_IsDirty = true;
}

void DestroyableSprite::SetScale(float scale) {
    transform()->SetLocalScale({scale, scale, 1.0f});
}

void DestroyableSprite::SetAlphaRange(float min, float max) {
    m_AlphaRangeMin = min;
    m_AlphaRangeMax = max;
    // The range reaches the material at the next render, not here.
    m_IsDirty = true;
}

// Not clamped: a blast centred beside the sprite gets a cell outside the grid, even a negative
// one, and can still reach cells inside. With width 1.6 and cells of 0.16, local x 0.1 gives
// floor(0.9 / 0.16) = 5.
glm::vec2 DestroyableSprite::WorldToGridPos(const glm::vec3& worldPos) const {
    const glm::vec3 q = transform()->InverseTransformPoint(worldPos);
    return {std::floor((q.x + m_WorldSize.x / 2) / m_PerGridSize),
            std::floor((q.y + m_WorldSize.y / 2) / m_PerGridSize)};
}

// Gives the cell's centre, so converting a position to a cell and back does not return the same
// point: column 5 of that sprite lies at local x 0.08.
glm::vec3 DestroyableSprite::GridToWorldPos(int gx, int gy) const {
    const glm::vec3 local(static_cast<float>(gx) * m_PerGridSize - m_WorldSize.x / 2 + m_PerGridSize / 2,
                          static_cast<float>(gy) * m_PerGridSize - m_WorldSize.y / 2 + m_PerGridSize / 2,
                          0.0f);
    return transform()->TransformPoint(local);
}

// 0..1 across the sprite from its lower left corner, and beyond that range outside it; HitRegion
// clamps the rectangle it makes from this.
glm::vec2 DestroyableSprite::WorldToUV(const glm::vec3& worldPos) const {
    const glm::vec3 q = transform()->InverseTransformPoint(worldPos);
    return {(q.x + m_WorldSize.x / 2) / m_WorldSize.x, (q.y + m_WorldSize.y / 2) / m_WorldSize.y};
}

void DestroyableSprite::OnDestroy() {
    m_CurRenderInfo.Release();
    m_KernelMat.reset();
}
