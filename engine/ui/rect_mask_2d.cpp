/*
 * Works out the world-space rectangle that clips the graphics below a mask and hands it out as a
 * shader vector in a property block. The rectangle comes from the padded local rect, carried
 * through the transform and intersected with that of the nearest active mask above, which recurses
 * up the chain. Result and block are kept in mutable members for the current prepare pass, so the
 * getters can stay const; enabling, disabling or re-parenting drops the result and marks the
 * canvases below dirty. Pointer tests take another path, in local space and against this mask
 * alone.
 */
#include "engine/ui/rect_mask_2d.h"

#include <algorithm>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_utility.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {
const PropertyId kClipRectId = ShaderPropertyId("_ClipRect");
}  // namespace

const RectMask2D* RectMask2D::parentMask() const {
    const GameObject* go = gameObject();
    // The search starts at the parent, so a mask does not find itself, and disabled masks are
    // stepped over.
    for (const GameObject* p = go != nullptr ? go->parent() : nullptr; p != nullptr; p = p->parent()) {
        const auto* mask = p->GetComponent<RectMask2D>();
        if (mask != nullptr && mask->isActiveAndEnabled()) {
            return mask;
        }
    }
    return nullptr;
}

Rect RectMask2D::worldClipRect() const {
    const GameObject* go = gameObject();
    if (go == nullptr) {
        return {};
    }
    const std::uint64_t pass = UISystem::Of(go->scene().runtime()).preparePass();
    if (mComputedPass == static_cast<std::int64_t>(pass)) {
        return mWorldClip;
    }
    const auto* rt = dynamic_cast<const RectTransform*>(transform());
    Rect local = rt != nullptr ? rt->rect() : Rect{};
    local = Rect::MinMax(local.xMin() + mPadding.x, local.yMin() + mPadding.y, local.xMax() - mPadding.z,
                         local.yMax() - mPadding.w);
    // Padding wider than the rect would turn it inside out: xMin 0 and width 100 with 70 left and
    // 60 right gives xMin 70 and width -30, so the rect collapses to a point at x = 55.
    if (local.width < 0.0f || local.height < 0.0f) {
        local = Rect{local.center().x, local.center().y, 0.0f, 0.0f};
    }
    const glm::mat4& m = transform()->localToWorldMatrix();
    glm::vec2 lo(std::numeric_limits<float>::max());
    glm::vec2 hi(std::numeric_limits<float>::lowest());
    const glm::vec2 corners[4] = {
        local.min(), {local.xMin(), local.yMax()}, local.max(), {local.xMax(), local.yMin()}};
    for (const glm::vec2& c : corners) {
        const glm::vec2 p(m * glm::vec4(c, 0.0f, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    Rect world = Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
    if (const RectMask2D* parent = parentMask()) {
        world = world.Intersect(parent->worldClipRect());
    }
    mWorldClip = world;
    mComputedPass = static_cast<std::int64_t>(pass);
    const glm::vec4 vector = world.MinMaxVector();
    // mBlockRect starts as zeros, so without mBlockSet a first clip rect of zeros would pass for
    // one already stored.
    if (!mBlockSet || vector != mBlockRect) {
        mBlock.SetVector(kClipRectId, vector);
        mBlockRect = vector;
        mBlockSet = true;
    }
    return mWorldClip;
}

const MaterialPropertyBlock& RectMask2D::clipProperties() const {
    worldClipRect();
    return mBlock;
}

bool RectMask2D::IsRaycastLocationValid(glm::vec2 screenPoint, const Camera* eventCamera) const {
    const auto* rt = dynamic_cast<const RectTransform*>(transform());
    if (rt == nullptr) {
        return true;
    }
    glm::vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, screenPoint, eventCamera, local)) {
        return false;
    }
    const Rect r = rt->rect();
    const Rect padded = Rect::MinMax(r.xMin() + mPadding.x, r.yMin() + mPadding.y, r.xMax() - mPadding.z,
                                     r.yMax() - mPadding.w);
    // With too much padding xMax lies below xMin, and Contains then rejects every point.
    return padded.Contains(local);
}

void RectMask2D::OnEnable() {
    Changed();
}

void RectMask2D::OnDisable() {
    Changed();
}

void RectMask2D::OnTransformParentChanged() {
    Changed();
}

void RectMask2D::Changed() {
    mComputedPass = -1;
    if (GameObject* go = gameObject()) {
        UISystem::Of(go->scene().runtime()).MarkCanvasesDirtyUnder(go);
    }
}

}  // namespace engine
