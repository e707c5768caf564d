/*
 * Lays out the active children of an object in a row, either at once or with a fade or move
 * animation. Init caches the neighbouring components and switches the built-in layout off,
 * CalcChildrenPositions computes the places and the total width, and DoLayout or DoLayoutTween
 * applies them. While an animation runs, scrolling and masking are disabled;
 * m_ScrollViewDisableStateQueue holds one entry per animation in progress, and OnTweenComplete
 * turns them on again when it is empty.
 */
#include "game/ui/item_layout_processor.h"

#include <cmath>

#include <glm/common.hpp>

#include "engine/core/game_object.h"
#include "engine/core/reference_visitor.h"
#include "engine/tween/transform_tweens.h"
#include "framework/pool/list_pool.h"
#include "game/ui/base_item.h"

void ItemLayoutProcessor::Init() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    engine::GameObject* go = gameObject();
    m_Layout = go->GetComponent<engine::HorizontalLayoutGroup>();
    // The group stays the source of padding and spacing but is disabled, so that it does not place
    // the children itself and work against the tweens.
    if (engine::HorizontalLayoutGroup* layout = m_Layout.Get()) {
        layout->SetEnabled(false);
    }
    m_ContentSizeFitter = go->GetComponent<engine::ContentSizeFitter>();
    if (engine::ContentSizeFitter* fitter = m_ContentSizeFitter.Get()) {
        fitter->SetEnabled(false);
    }
    // The search starts at the parent, so a scroll view or mask on this object itself is not
    // picked up.
    if (engine::GameObject* parent = go->parent()) {
        m_ScrollRect = parent->GetComponentInParent<engine::ScrollRect>(true);
        m_Mask = parent->GetComponentInParent<engine::RectMask2D>(true);
    }
    m_RectTransform = dynamic_cast<engine::RectTransform*>(transform());
}

// Appends to out without clearing it and returns the row's full width. With padding 10 on both
// sides, spacing 5 and children 100 and 50 wide, x is 10 and then 115; it ends at 170, and the
// result is 170 - 5 + 10 = 175. Inactive children take no room.
float ItemLayoutProcessor::CalcChildrenPositions(std::vector<LayoutResultInfo>& out) {
    Init();
    const engine::HorizontalLayoutGroup* layout = m_Layout.Get();
    const float left = layout != nullptr ? layout->padding().left : 0.0f;
    const float right = layout != nullptr ? layout->padding().right : 0.0f;
    const float spacing = layout != nullptr ? layout->spacing() : 0.0f;
    engine::RectTransform* own = m_RectTransform.Get();
    const float y = own != nullptr ? own->rect().height * 0.5f : 0.0f;

    ListPool<engine::RectTransform*>::Lease children;
    for (engine::GameObject* child : gameObject()->children()) {
        if (!child->activeSelf()) {
            continue;
        }
        if (auto* rect = dynamic_cast<engine::RectTransform*>(child->transform())) {
            children->push_back(rect);
        }
    }
    float x = left;
    for (engine::RectTransform* child : *children) {
        out.push_back({child, glm::vec3(x, y, 0.0f)});
        x += child->rect().width + spacing;
    }
    return x - spacing + right;
}

// The immediate form: it creates no sequence and leaves scrolling and the mask as they are.
void ItemLayoutProcessor::DoLayout() {
    ListPool<LayoutResultInfo>::Lease results;
    const float width = CalcChildrenPositions(*results);
    if (engine::RectTransform* own = m_RectTransform.Get()) {
        own->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, width);
    }
    for (const LayoutResultInfo& info : *results) {
        info.transform->SetAnchoredPosition(glm::vec2(info.targetPos));
    }
}

void ItemLayoutProcessor::DoLayoutTweenFade() {
    // The delay has no effect in this style, because only the move tween uses it.
    DoLayoutTween(TweenStyle::Fade, 0.0f);
}

void ItemLayoutProcessor::DoLayoutTweenMove(float moveDelay) {
    DoLayoutTween(TweenStyle::Move, moveDelay);
}

void ItemLayoutProcessor::DoLayoutTween(TweenStyle style, float moveDelay) {
    Init();
    // A running animation would keep moving items towards the places it computed; this one replaces
    // it and takes over its items from where they stand.
    if (m_Sequence.IsActive()) {
        engine::Sequence previous = m_Sequence;
        m_Sequence = {};
        previous.Kill(false);
        // The replaced sequence is killed without completing, so its entry is removed here.
        // Otherwise the queue would not run empty and scrolling would stay off.
        if (!m_ScrollViewDisableStateQueue.empty()) {
            m_ScrollViewDisableStateQueue.pop_front();
        }
    }
    // Only the presence of entries is tested, not their value. The entry goes in before any tween
    // is built, so the path without tweens can remove it in the usual way.
    m_ScrollViewDisableStateQueue.push_back(true);
    SetScrollingEnabled(false);

    ListPool<LayoutResultInfo>::Lease results;
    const float width = CalcChildrenPositions(*results);
    if (engine::RectTransform* own = m_RectTransform.Get()) {
        own->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, width);
    }

    engine::Sequence sequence = engine::Sequence::Create();
    bool any = false;
    for (const LayoutResultInfo& info : *results) {
        engine::RectTransform* child = info.transform;
        BaseItem* item = child->gameObject()->GetComponent<BaseItem>();
        // An item whose alpha is within 0.001 of 1 needs no fade, nor does a child without a
        // BaseItem.
        const bool fades = item != nullptr && std::abs(item->alpha() - 1.0f) > 1e-3f;
        if (style == TweenStyle::Fade) {
            child->SetAnchoredPosition(glm::vec2(info.targetPos));
        }
        if (fades) {
            engine::CanvasGroup* group = item->canvasGroup();
            sequence.Insert(
                0.0, engine::TweenFade(
                         *group, [group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); },
                         1.0f, style == TweenStyle::Fade ? kFadeDuration : kMoveFadeDuration)
                         .SetEase(engine::Ease::Linear));
            any = true;
        }
        if (style == TweenStyle::Move) {
            // The start is captured now and the tween only runs t from 0 to 1: from x 200 to x
            // 100, t = 0.5 gives 150.
            const glm::vec2 from = child->anchoredPosition();
            const glm::vec2 to(info.targetPos);
            engine::Tween move = engine::TweenFloat(
                *child, [] { return 0.0f; },
                [child, from, to](float t) { child->SetAnchoredPosition(glm::mix(from, to, t)); }, 1.0f,
                kMoveDuration);
            // The fades start at 0, so this offset lets new items finish appearing, and then waits
            // for moveDelay, before the row shifts.
            sequence.Insert(moveDelay + kMoveFadeDuration, move);
            any = true;
        }
    }
    // Happens without active children, or in Fade style when no item needs a fade. Finishing
    // directly removes the entry pushed above, so scrolling is not left off.
    if (!any) {
        sequence.Kill(false);
        OnTweenComplete();
        return;
    }
    sequence.SetEase(engine::Ease::Linear).SetTarget(this).OnComplete([this] {
        // Forgetting the finished sequence keeps the next call from treating it as running and
        // removing a second entry for it.
        m_Sequence = {};
        OnTweenComplete();
    });
    m_Sequence = sequence;
}

void ItemLayoutProcessor::OnTweenComplete() {
    if (!m_ScrollViewDisableStateQueue.empty()) {
        m_ScrollViewDisableStateQueue.pop_front();
    }
    if (m_ScrollViewDisableStateQueue.empty()) {
        SetScrollingEnabled(true);
    }
}

// Scroll view and mask switch together, so items are not clipped by that mask while they animate.
// Either may be absent and is then skipped.
void ItemLayoutProcessor::SetScrollingEnabled(bool enabled) {
    if (engine::ScrollRect* scroll = m_ScrollRect.Get()) {
        scroll->SetEnabled(enabled);
    }
    if (engine::RectMask2D* mask = m_Mask.Get()) {
        mask->SetEnabled(enabled);
    }
}

// Covers the handles that Init caches; one added there belongs here too.
void ItemLayoutProcessor::VisitReferences(engine::ReferenceVisitor& visit) {
    visit(m_Layout);
    visit(m_ContentSizeFitter);
    visit(m_ScrollRect);
    visit(m_Mask);
    visit(m_RectTransform);
}
