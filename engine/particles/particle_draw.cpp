// ParticleSystem: the meshes a camera draws. Vertices are written in world space, so each system is one
// mesh draw (and one more for its trails) and the draw list can batch systems that share a material.
#include <array>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

#include "engine/core/game_object.h"
#include "engine/gfx/draw_list.h"
#include "engine/particles/particle_random.h"
#include "engine/particles/particle_system.h"

namespace engine {
namespace {

constexpr float kDegreesToRadians = 0.0174532925199f;

// Grows an index list of quads (0 1 2, 0 2 3) to `quads` quads, writing only the new ones.
void FitQuadIndices(std::vector<std::uint32_t>& indices, std::size_t quads) {
    // Quad q uses vertices 4q to 4q + 3 whatever the total is, so quads written on an earlier call
    // stay valid and are kept. Growing from 2 quads to 3 writes only indices 12 to 17, as 8 9 10 8
    // 10 11; shrinking just cuts the list, and the loop does not run.
    const std::size_t had = indices.size() / 6;
    indices.resize(quads * 6);
    for (std::size_t q = had; q < quads; ++q) {
        const auto v = static_cast<std::uint32_t>(q * 4);
        std::uint32_t* out = &indices[q * 6];
        out[0] = v;
        out[1] = v + 1;
        out[2] = v + 2;
        out[3] = v;
        out[4] = v + 2;
        out[5] = v + 3;
    }
}

}  // namespace

// Each draw points at the system's own mesh member, not at a copy, and the next call with another
// basis rewrites that mesh in place. Trails are built from live particles, so a system with none
// draws no trails either.
void ParticleSystem::AppendDraws(DrawList& list, const BillboardBasis& basis) {
    const RendererModule& renderer = mSettings.renderer;
    if (!renderer.enabled || mCount == 0 || !isActiveAndEnabled()) {
        return;
    }
    const glm::mat4& toWorld = transform()->localToWorldMatrix();
    const bool local = mSettings.main.simulationSpace == SimulationSpace::Local;
    DrawSettings settings;
    settings.sortingLayer = renderer.sortingLayer;
    settings.sortingOrder = renderer.sortingOrder;
    settings.layer = gameObject()->layer();
    // Trails first, so the heads draw over their own trails.
    if (renderer.trailMaterial != nullptr && !mTrails.empty()) {
        BuildTrailMesh(basis, toWorld, local);
        // The mesh can be empty while particles live, for instance when none of them was picked to
        // leave a trail.
        if (!mTrailMesh.indices.empty()) {
            MeshDraw draw;
            draw.mesh = &mTrailMesh;
            draw.settings = settings;
            draw.settings.material = renderer.trailMaterial.get();
            list.Add(draw);
        }
    }
    if (renderer.material != nullptr) {
        BuildParticleMesh(basis, toWorld, local);
        MeshDraw draw;
        draw.mesh = &mMesh;
        draw.settings = settings;
        draw.settings.material = renderer.material.get();
        list.Add(draw);
    }
}

// Resizes the arrays to four vertices per particle and overwrites every element through running
// pointers, so nothing from the last frame survives and a steady count needs no new memory.
void ParticleSystem::BuildParticleMesh(const BillboardBasis& basis, const glm::mat4& toWorld, bool local) {
    const auto n = static_cast<std::size_t>(mCount);
    mMesh.positions.resize(n * 4);
    mMesh.uvs.resize(n * 4);
    mMesh.colors.resize(n * 4);
    FitQuadIndices(mMesh.indices, n);
    const RendererModule& renderer = mSettings.renderer;
    const bool stretched = renderer.renderMode == ParticleRenderMode::StretchedBillboard;
    // Rotation and scale without the translation: a velocity is a direction and must not be
    // shifted by where the system stands.
    const glm::mat3 linear(toWorld);
    const glm::vec3 R = basis.right;
    const glm::vec3 U = basis.up;
    glm::vec3* pos = mMesh.positions.data();
    glm::vec2* uv = mMesh.uvs.data();
    Color* col = mMesh.colors.data();
    for (std::size_t i = 0; i < n; ++i) {
        const Particle& p = mParticles[i];
        const glm::vec3 c = local ? glm::vec3(toWorld * glm::vec4(p.position, 1.0f)) : p.position;
        const float size = CurrentSize(p);
        const Color color = CurrentColor(p);
        // Half extents along the quad's two axes: `a` runs with u (left to right; tail to head for a
        // stretched particle), `b` with v.
        glm::vec3 a;
        glm::vec3 b;
        bool placed = false;
        if (stretched) {
            const glm::vec3 v = local ? linear * p.velocity : p.velocity;
            const float vr = glm::dot(v, R);
            const float vu = glm::dot(v, U);
            const float seen = std::sqrt(vr * vr + vu * vu);
            // A particle flying almost straight along the view has no direction on screen to
            // stretch along, and the division below would blow up; it falls through to the plain
            // quad instead.
            if (seen > 1e-5f) {
                const glm::vec3 along = (R * vr + U * vu) / seen;
                // This is `along` turned a quarter turn counter-clockwise in the camera plane,
                // which keeps the winding of a plain quad. With vr = 3 and vu = 4, seen is 5,
                // along is 0.6 R + 0.8 U and across is 0.6 U - 0.8 R.
                const glm::vec3 across = (U * vr - R * vu) / seen;
                // Uses the full speed, including the part towards the camera, not just `seen`.
                // Size 0.5, lengthScale 2, speed 10 and velocityScale 0.1 give a length of 1 + 1 =
                // 2.
                const float length = size * renderer.lengthScale + glm::length(v) * renderer.velocityScale;
                a = along * (0.5f * length);
                b = across * (0.5f * size);
                placed = true;
            }
        }
        if (!placed) {
            const float h = 0.5f * size;
            if (p.rotation == 0.0f) {
                a = R * h;
                b = U * h;
            } else {
                const float angle = p.rotation * kDegreesToRadians;
                const float cs = std::cos(angle) * h;
                const float sn = std::sin(angle) * h;
                // Turns both axes together, so the quad stays square: at 90 degrees `a` becomes U
                // * h and `b` becomes -R * h.
                a = R * cs + U * sn;
                b = U * cs - R * sn;
            }
        }
        // Corners run from (-a, -b) around to (-a, +b), the order that the texture coordinates
        // below and the 0 1 2, 0 2 3 index pattern expect.
        pos[0] = c - a - b;
        pos[1] = c + a - b;
        pos[2] = c + a + b;
        pos[3] = c - a + b;
        uv[0] = {0.0f, 0.0f};
        uv[1] = {1.0f, 0.0f};
        uv[2] = {1.0f, 1.0f};
        uv[3] = {0.0f, 1.0f};
        col[0] = color;
        col[1] = color;
        col[2] = color;
        col[3] = color;
        pos += 4;
        uv += 4;
        col += 4;
    }
}

// Rebuilds all trails into one mesh by appending, since each has its own number of points. Every
// trail becomes a strip with two vertices per point, from the particle's current position back
// through its samples.
void ParticleSystem::BuildTrailMesh(const BillboardBasis& basis, const glm::mat4& toWorld, bool local) {
    mTrailMesh.positions.clear();
    mTrailMesh.uvs.clear();
    mTrailMesh.colors.clear();
    mTrailMesh.indices.clear();
    const TrailModule& trails = mSettings.trails;
    const glm::vec3 R = basis.right;
    const glm::vec3 U = basis.up;
    // One slot more than the ring holds, for the particle itself ahead of its samples. An expired
    // sample is replaced by the cut-off point, so it takes no extra slot.
    std::array<glm::vec3, kTrailPoints + 1> points;
    std::array<float, kTrailPoints + 1> along;  // age on the trail over its lifetime: 0 head, 1 tail
    for (int i = 0; i < mCount; ++i) {
        const TrailState& state = mTrails[static_cast<std::size_t>(i)];
        // EmitGroup stores a lifetime of 0 for particles not picked to leave a trail. Skipping
        // them also protects the division by the lifetime below.
        if (state.lifetime <= 0.0f || state.count == 0) {
            continue;
        }
        const Particle& p = mParticles[static_cast<std::size_t>(i)];
        const TrailSample* ring = &mTrailSamples[static_cast<std::size_t>(i) * kTrailPoints];
        int n = 0;
        points[0] = p.position;
        along[0] = 0.0f;
        n = 1;
        for (int j = 0; j < state.count; ++j) {
            // Walks from the newest sample to the oldest: with first = 6 and count = 3 it reads 8,
            // 7, 6, each wrapped to the ring's size.
            const TrailSample& s = ring[(state.first + state.count - 1 - j) % kTrailPoints];
            const float trailAge = p.age - s.age;
            if (trailAge >= state.lifetime) {
                // End exactly at the lifetime, between the last young point and this expired one.
                const float previousAge = along[static_cast<std::size_t>(n - 1)] * state.lifetime;
                const float span = trailAge - previousAge;
                // With a lifetime of 1, a last point aged 0.9 and a sample aged 1.1, t is 0.1 /
                // 0.2 = 0.5, so the trail ends halfway between them. The tail thus shrinks
                // smoothly instead of losing a whole segment at once.
                const float t = span > 0.0f ? (state.lifetime - previousAge) / span : 1.0f;
                points[static_cast<std::size_t>(n)] =
                    points[static_cast<std::size_t>(n - 1)] +
                    (s.position - points[static_cast<std::size_t>(n - 1)]) * t;
                along[static_cast<std::size_t>(n)] = 1.0f;
                ++n;
                break;
            }
            points[static_cast<std::size_t>(n)] = s.position;
            along[static_cast<std::size_t>(n)] = trailAge / state.lifetime;
            ++n;
        }
        if (n < 2) {
            continue;
        }
        // Must come before the widths are laid out, because those are measured against the
        // camera's axes in world space.
        if (local) {
            for (int j = 0; j < n; ++j) {
                points[static_cast<std::size_t>(j)] =
                    glm::vec3(toWorld * glm::vec4(points[static_cast<std::size_t>(j)], 1.0f));
            }
        }
        const float widthScale = trails.sizeAffectsWidth ? CurrentSize(p) : 1.0f;
        const Color tint = trails.inheritParticleColor ? CurrentColor(p) : Color(1.0f);
        // The seed is fixed for the particle's life, so the pick is the same each frame and the
        // width does not flicker.
        const float widthPick = particle_random::Pick(p.seed, particle_random::kTrailWidth);
        const auto first = static_cast<std::uint32_t>(mTrailMesh.positions.size());
        // Used where neighbouring points coincide or run straight along the view and so give no
        // direction on screen; R serves until one is found.
        glm::vec3 lastAcross = R;
        for (int j = 0; j < n; ++j) {
            const auto at = static_cast<std::size_t>(j);
            // The direction at a point spans both its neighbours, which smooths the corners; the
            // head and the tail have one neighbour and use themselves for the other.
            const glm::vec3& ahead = points[j > 0 ? at - 1 : at];
            const glm::vec3& behind = points[j + 1 < n ? at + 1 : at];
            const glm::vec3 direction = ahead - behind;
            const float dr = glm::dot(direction, R);
            const float du = glm::dot(direction, U);
            const float seen = std::sqrt(dr * dr + du * du);
            const glm::vec3 across = seen > 1e-6f ? (U * dr - R * du) / seen : lastAcross;
            lastAcross = across;
            const float width = trails.widthOverTrail.Evaluate(along[at], widthPick) * widthScale;
            const Color color = tint * trails.colorOverTrail.Evaluate(along[at]);
            const glm::vec3 half = across * (0.5f * width);
            mTrailMesh.positions.push_back(points[at] - half);
            mTrailMesh.positions.push_back(points[at] + half);
            mTrailMesh.uvs.emplace_back(along[at], 0.0f);
            mTrailMesh.uvs.emplace_back(along[at], 1.0f);
            mTrailMesh.colors.push_back(color);
            mTrailMesh.colors.push_back(color);
        }
        for (int j = 0; j + 1 < n; ++j) {
            const std::uint32_t v = first + static_cast<std::uint32_t>(j * 2);
            // Points j and j + 1 own vertices v, v + 1 and v + 2, v + 3; the two triangles share
            // the diagonal from v to v + 3. A trail of n points gets n - 1 such quads.
            const std::uint32_t quad[6] = {v, v + 1, v + 3, v, v + 3, v + 2};
            mTrailMesh.indices.insert(mTrailMesh.indices.end(), quad, quad + 6);
        }
    }
}

}  // namespace engine
