/*
 * Keeps a UI object's rectangle in step with its parent's by storing a copy of the parent's rect
 * and deriving the size and anchored position from it. Changes to anchors, pivot and size go
 * through ChangeKeepingAnchoredPosition, changes of the parent's rect through AdoptParentRect;
 * both read the old state first, alter the inputs, and call RectChanged if the own rect came out
 * different. RectChanged pushes the new rect down to child rect transforms, then tells the
 * listeners, then marks the layout. The getters use the stored copy, so a parent's change counts
 * only once it has been adopted.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/ui_system.h"

namespace engine {

// mParentRect is copied although the new parent may differ: until Awake, the anchored position
// must still be measured against the rect it was set for. The parent lookup and the gathered
// layout parts start empty.
RectTransform::RectTransform(const RectTransform& other)
    : Transform(other),
      mAnchorMin(other.mAnchorMin),
      mAnchorMax(other.mAnchorMax),
      mPivot(other.mPivot),
      mSizeDelta(other.mSizeDelta),
      mParentRect(other.mParentRect),
      mIsCopy(true) {}

glm::vec2 RectTransform::ReferencePoint(const Rect& parentRect) const {
    // With a parent rect from x = -400, 800 wide, anchors 0.25 and 0.75 and pivot 0, the fraction
    // is 0.25 and the point lies at x = -200; with pivot 0.5 it lies at x = 0.
    const glm::vec2 anchor = mAnchorMin + (mAnchorMax - mAnchorMin) * mPivot;
    return parentRect.min() + parentRect.size() * anchor;
}

Rect RectTransform::RectFor(const Rect& parentRect) const {
    // A parent 800 wide, anchors 0.25 to 0.75 and a size delta of 20 give a width of 420, and
    // pivot 0.5 puts the left edge at -210. Nothing clamps the result, so a size delta below minus
    // the stretch gives a negative size.
    const glm::vec2 size = parentRect.size() * (mAnchorMax - mAnchorMin) + mSizeDelta;
    const glm::vec2 min = -mPivot * size;
    return {min.x, min.y, size.x, size.y};
}

const RectTransform* RectTransform::ParentRectTransform() const {
    Transform* current = parent();
    if (current == nullptr) {
        return nullptr;
    }
    // The cast is repeated only when the parent differs from the one last seen, which keeps
    // SyncWithParent cheap.
    if (mParentSeen.Get() != current) {
        mParentSeen = current;
        mParentAsRect = dynamic_cast<RectTransform*>(current);
    }
    return mParentAsRect;
}

Rect RectTransform::CurrentParentRect() const {
    const RectTransform* parentRect = ParentRectTransform();
    return parentRect != nullptr ? parentRect->rect() : Rect{};
}

glm::vec2 RectTransform::anchoredPosition() const {
    return glm::vec2(localPosition()) - ReferencePoint(mParentRect);
}

glm::vec3 RectTransform::anchoredPosition3D() const {
    const glm::vec2 p = anchoredPosition();
    return {p.x, p.y, localPosition().z};
}

glm::vec2 RectTransform::offsetMin() const {
    // An anchored position of 10 with size delta 100 and pivot 0.5 gives an offsetMin of -40 and
    // an offsetMax of 60.
    return anchoredPosition() - mSizeDelta * mPivot;
}

glm::vec2 RectTransform::offsetMax() const {
    return anchoredPosition() + mSizeDelta * (glm::vec2(1.0f) - mPivot);
}

template <class Change>
void RectTransform::ChangeKeepingAnchoredPosition(Change change) {
    // Must be read before change() runs, because it is derived from the very fields that change()
    // rewrites.
    const glm::vec2 position = anchoredPosition();
    const Rect before = rect();
    change();
    const glm::vec2 local = ReferencePoint(mParentRect) + position;
    // The local position is settled before RectChanged, so listeners see the rect and its place
    // together.
    if (local != glm::vec2(localPosition())) {
        SetLocalPosition({local.x, local.y, localPosition().z});
    }
    if (rect() != before) {
        RectChanged();
    }
}

void RectTransform::SetAnchorMin(glm::vec2 anchor) {
    if (anchor != mAnchorMin) {
        ChangeKeepingAnchoredPosition([&] { mAnchorMin = anchor; });
    }
}

void RectTransform::SetAnchorMax(glm::vec2 anchor) {
    if (anchor != mAnchorMax) {
        ChangeKeepingAnchoredPosition([&] { mAnchorMax = anchor; });
    }
}

void RectTransform::SetAnchors(glm::vec2 anchorMin, glm::vec2 anchorMax) {
    if (anchorMin != mAnchorMin || anchorMax != mAnchorMax) {
        // One change for both anchors, so children and listeners do not see a state with only one
        // of them moved.
        ChangeKeepingAnchoredPosition([&] {
            mAnchorMin = anchorMin;
            mAnchorMax = anchorMax;
        });
    }
}

void RectTransform::SetPivot(glm::vec2 pivot) {
    if (pivot != mPivot) {
        ChangeKeepingAnchoredPosition([&] { mPivot = pivot; });
    }
}

void RectTransform::SetSizeDelta(glm::vec2 sizeDelta) {
    if (sizeDelta != mSizeDelta) {
        ChangeKeepingAnchoredPosition([&] { mSizeDelta = sizeDelta; });
    }
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    const glm::vec2 local = ReferencePoint(mParentRect) + position;
    if (local != glm::vec2(localPosition())) {
        SetLocalPosition({local.x, local.y, localPosition().z});
    }
}

void RectTransform::SetAnchoredPosition3D(const glm::vec3& position) {
    const glm::vec2 local = ReferencePoint(mParentRect) + glm::vec2(position);
    const glm::vec3 target{local.x, local.y, position.z};
    if (target != localPosition()) {
        SetLocalPosition(target);
    }
}

void RectTransform::SetOffsetMin(glm::vec2 offset) {
    // Moves the lower-left corner only: the size and the pivot's position change together.
    const glm::vec2 delta = offset - offsetMin();
    // With size delta 100, pivot 0.5 and anchored position 0, offsetMin is -50. Setting it to -30
    // makes delta 20, the size delta 80 and the anchored position 10, so offsetMax stays at 50.
    SetSizeDelta(mSizeDelta - delta);
    SetAnchoredPosition(anchoredPosition() + delta * (glm::vec2(1.0f) - mPivot));
}

void RectTransform::SetOffsetMax(glm::vec2 offset) {
    const glm::vec2 delta = offset - offsetMax();
    SetSizeDelta(mSizeDelta + delta);
    // The pivot takes its own fraction of the growth, which leaves offsetMin where it was.
    SetAnchoredPosition(anchoredPosition() + delta * mPivot);
}

void RectTransform::Stretch() {
    SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    SetSizeDelta({0.0f, 0.0f});
    SetAnchoredPosition({0.0f, 0.0f});
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const int i = axis == RectAxis::Horizontal ? 0 : 1;
    glm::vec2 delta = mSizeDelta;
    // For a size of 300 under a parent 800 wide with anchors 0 and 1 the delta becomes -500. The
    // size holds for the present parent rect only; stretched anchors still follow later changes.
    delta[i] = size - mParentRect.size()[i] * (mAnchorMax[i] - mAnchorMin[i]);
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    const int axis = (edge == RectEdge::Top || edge == RectEdge::Bottom) ? 1 : 0;
    const bool fromEnd = edge == RectEdge::Top || edge == RectEdge::Right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    glm::vec2 anchorMin = mAnchorMin;
    glm::vec2 anchorMax = mAnchorMax;
    anchorMin[axis] = anchor;
    anchorMax[axis] = anchor;
    glm::vec2 sizeDelta = mSizeDelta;
    sizeDelta[axis] = size;
    glm::vec2 position = anchoredPosition();
    // Measured from the pinned edge to the pivot: inset 10, size 100 and pivot 0.5 give 60 from
    // the left edge and -60 from the right. The other axis keeps the position read above.
    position[axis] = fromEnd ? -inset - size * (1.0f - mPivot[axis]) : inset + size * mPivot[axis];
    ChangeKeepingAnchoredPosition([&] {
        mAnchorMin = anchorMin;
        mAnchorMax = anchorMax;
        mSizeDelta = sizeDelta;
    });
    SetAnchoredPosition(position);
}

std::array<glm::vec3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {glm::vec3(r.xMin(), r.yMin(), 0.0f), glm::vec3(r.xMin(), r.yMax(), 0.0f),
            glm::vec3(r.xMax(), r.yMax(), 0.0f), glm::vec3(r.xMax(), r.yMin(), 0.0f)};
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    std::array<glm::vec3, 4> corners = GetLocalCorners();
    for (glm::vec3& corner : corners) {
        corner = TransformPoint(corner);
    }
    return corners;
}

const LayoutParts& RectTransform::layoutParts() const {
    const std::uint64_t pass = LayoutRebuilder::CurrentPass();
    // Pass 0 stands for no rebuild under way and is not served from the cache. Within a rebuild
    // the first answer stands, so a component enabled midway is missed until the next one. The
    // returned reference is to the member, which a later gathering overwrites.
    if (pass != 0 && mLayoutParts.pass == pass) {
        return mLayoutParts;
    }
    LayoutParts& parts = mLayoutParts;
    parts.pass = pass;
    parts.elements.clear();
    parts.controllers.clear();
    parts.hasGroup = false;
    parts.ignoresLayout = false;
    const GameObject* go = gameObject();
    if (go == nullptr) {
        return parts;
    }
    std::size_t selfControllers = 0;
    for (std::size_t i = 0; i < go->componentCount(); ++i) {
        Component* c = go->GetComponentAt(i);
        if (!c->isActiveAndEnabled()) {
            continue;
        }
        if (auto* element = dynamic_cast<ILayoutElement*>(c)) {
            parts.elements.push_back(element);
        }
        if (auto* controller = dynamic_cast<ILayoutController*>(c)) {
            parts.controllers.push_back(controller);
            if (dynamic_cast<ILayoutSelfController*>(c) != nullptr) {
                // Self controllers run first: move this one in front of the groups.
                for (std::size_t k = parts.controllers.size() - 1; k > selfControllers; --k) {
                    // Swapping step by step keeps the component order within both kinds: self
                    // controller A and groups G, H followed by self controller B become A, B, G,
                    // H.
                    std::swap(parts.controllers[k], parts.controllers[k - 1]);
                }
                ++selfControllers;
            } else if (dynamic_cast<ILayoutGroup*>(c) != nullptr) {
                parts.hasGroup = true;
            }
        }
        if (const auto* ignorer = dynamic_cast<const ILayoutIgnorer*>(c);
            ignorer != nullptr && ignorer->ignoreLayout()) {
            parts.ignoresLayout = true;
        }
    }
    return parts;
}

void RectTransform::SyncWithParent() {
    const Rect current = CurrentParentRect();
    if (current != mParentRect) {
        // The parent did not change identity here, only its rect, so the anchored position is what
        // must survive.
        AdoptParentRect(current, true);
    }
}

void RectTransform::Awake() {
    // A copy placed under another parent keeps its anchored position; a RectTransform that replaced a
    // plain transform keeps the local position it was given.
    const bool keepAnchored = mIsCopy;
    // Cleared at once, so that the copy's special treatment applies to a single Awake.
    mIsCopy = false;
    const Rect current = CurrentParentRect();
    if (current != mParentRect) {
        AdoptParentRect(current, keepAnchored);
    }
}

void RectTransform::OnEnable() {
    MarkLayout();
}

void RectTransform::OnDisable() {
    MarkLayout();
}

void RectTransform::MarkLayout() {
    GameObject* go = gameObject();
    if (go == nullptr) {
        return;
    }
    // Looked up, not created: a scene without UI never needs the service.
    if (UISystem* ui = UISystem::Find(go->scene().runtime())) {
        ui->layout().MarkLayoutForRebuild(this);
    }
}

void RectTransform::OnTransformParentChanged() {
    const Rect current = CurrentParentRect();
    if (current != mParentRect) {
        // The local position stays as re-parenting left it, and the anchored position reads
        // differently against the new rect.
        AdoptParentRect(current, false);
    }
}

void RectTransform::OnTransformChildrenChanged() {
    const Rect own = rect();
    for (GameObject* child : gameObject()->children()) {
        if (auto* childRect = dynamic_cast<RectTransform*>(child->transform())) {
            // A child that already holds this rect is skipped, which leaves its local position
            // alone.
            if (childRect->mParentRect != own) {
                childRect->AdoptParentRect(own, true);
            }
        }
    }
}

void RectTransform::AdoptParentRect(const Rect& parentRect, bool keepAnchoredPosition) {
    // Both values depend on mParentRect and must be taken before it is replaced.
    const glm::vec2 position = anchoredPosition();
    const Rect before = rect();
    mParentRect = parentRect;
    if (keepAnchoredPosition) {
        const glm::vec2 local = ReferencePoint(mParentRect) + position;
        if (local != glm::vec2(localPosition())) {
            SetLocalPosition({local.x, local.y, localPosition().z});
        }
    }
    // This ends the recursion down the tree: a child with equal anchors may move but keeps its
    // size, so its own children are not visited.
    if (rect() != before) {
        RectChanged();
    }
}

void RectTransform::RectChanged() {
    GameObject* go = gameObject();
    if (go == nullptr) {
        return;
    }
    const Rect own = rect();
    // Children come first, so by the time this object's listeners run, the rect transforms below
    // already hold their new rects. Listeners are told whether or not their component is enabled.
    for (GameObject* child : go->children()) {
        if (auto* childRect = dynamic_cast<RectTransform*>(child->transform())) {
            childRect->AdoptParentRect(own, true);
        }
    }
    for (std::size_t i = 0; i < go->componentCount(); ++i) {
        if (auto* listener = dynamic_cast<RectTransformListener*>(go->GetComponentAt(i))) {
            listener->OnRectTransformDimensionsChange();
        }
    }
    MarkLayout();
}

}  // namespace engine
