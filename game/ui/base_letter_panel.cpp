/*
 * Flies a collected card from a letter window into the collection entry and passes collect clicks
 * through the guard. A flight records the card's parent and pose, runs one tween sequence and ends
 * in FinishFlight, whether it completes or StopFlight cuts it short. The flight members describe
 * one card at a time, so a new flight first stops the running one. Once the guard lets a collect
 * through, the event is raised before the window hides.
 */
#include "game/ui/base_letter_panel.h"

#include <algorithm>
#include <utility>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "framework/window/ui_manager.h"
#include "game/flow/game_response.h"
#include "game/ui/game_windows.h"
#include "game/ui/mail_panel_hooks.h"

engine::RectTransform* BaseLetterPanel::CollectionItemRect() {
    const MailPanelHooks& hooks = MailPanelHooks::Get();
    return hooks.collectionItem ? hooks.collectionItem() : nullptr;
}

bool BaseLetterPanel::CanTweenToCollectionItem() {
    const UIManager* windows = UIManager::InstanceNotAutoCreate();
    if (windows == nullptr || !windows->IsWindowShown<Panel_Game>()) {
        return false;
    }
    const engine::RectTransform* entry = CollectionItemRect();
    return entry != nullptr && entry->gameObject()->activeInHierarchy();
}

void BaseLetterPanel::TweenToCollectionItem(engine::Transform* tweenBg, engine::RectTransform* startRect,
                                            engine::Graphic* bgMask, bool rotate, Action onComplete) {
    TweenToCollectionItem(CollectionItemRect(), tweenBg, startRect, bgMask, rotate, std::move(onComplete));
}

void BaseLetterPanel::TweenToCollectionItem(engine::RectTransform* target, engine::Transform* tweenBg,
                                            engine::RectTransform* startRect, engine::Graphic* bgMask,
                                            bool rotate, Action onComplete) {
    // Must come before the pose is read below: a running flight puts its card back first, so the
    // pose recorded is the resting one and not one from mid-air. The earlier flight's callback is
    // dropped.
    StopFlight();
    if (target == nullptr || tweenBg == nullptr || startRect == nullptr) {
        // Nothing to fly: the window still closes.
        if (onComplete) {
            onComplete();
        }
        return;
    }
    engine::RectTransform* mask = PrepareMask(*target);
    engine::Transform& card = *tweenBg;
    m_FlightCard = &card;
    m_FlightParent = card.parent();
    m_FlightStartPosition = card.position();
    m_FlightStartRotation = card.localRotation();
    m_FlightStartScale = card.localScale();
    m_FlightComplete = std::move(onComplete);

    const engine::Rect start = startRect->rect();
    float w = start.width;
    float h = start.height;
    // After a quarter turn the card's height lies across the screen, so a 300 by 400 card counts
    // as 400 wide and 300 high.
    if (rotate) {
        std::swap(w, h);
    }
    const engine::Rect entry = target->rect();
    // How many times wider the card is than the entry: 400 over 200 gives 2, so a start scale of 1
    // becomes 0.5. The floor of 0.001 avoids a division by zero for an entry without width.
    const float s = w / std::max(entry.width, 0.001f);
    const glm::vec3 targetScale(m_FlightStartScale.x / s, m_FlightStartScale.y / s, 1.0f);
    const glm::quat targetRotation = engine::Transform::EulerToQuat({0.0f, 0.0f, -90.0f});

    // In the entry's parent space: hover centred above the entry's top edge, then drop to 100 below
    // its centre (the entry's rectangle is taken with its pivot, so any pivot works).
    const glm::vec3 local = target->localPosition();
    const glm::vec2 centre(local.x + entry.center().x, local.y + entry.center().y);
    // Half the shrunken height plus 50 above the entry's top edge: with h 300 and s 2 that is 75 +
    // 50 = 125, which leaves a gap of 50 under a card with a centred pivot.
    const glm::vec3 hoverLocal(centre.x, local.y + entry.yMax() + 50.0f + (h / s) * 0.5f, local.z);
    const glm::vec3 dropLocal(centre.x, centre.y - 100.0f, local.z);
    const engine::Transform* space = target->parent();
    // The tweens work on world positions, so both points are converted; without a parent, local
    // and world space are the same.
    const glm::vec3 hover = space != nullptr ? space->TransformPoint(hoverLocal) : hoverLocal;
    const glm::vec3 drop = space != nullptr ? space->TransformPoint(dropLocal) : dropLocal;

    // The callbacks hold handles because the card can be destroyed while the sequence runs; each
    // step then does nothing.
    engine::Handle<engine::Transform> cardHandle(&card);
    const glm::vec3 startPosition = m_FlightStartPosition;
    const glm::vec3 startScale = m_FlightStartScale;
    const glm::quat startRotation = m_FlightStartRotation;
    // Only a progress from 0 to 1 is tweened, and position, scale and turn are mixed from it, so
    // they arrive together. At p = 0.5 a scale going from 1 to 0.5 stands at 0.75.
    engine::Tween hoverTween = engine::TweenFloat(
        card, [] { return 0.0f; },
        [cardHandle, startPosition, hover, startScale, targetScale, startRotation, targetRotation,
         rotate](float p) {
            engine::Transform* moving = cardHandle.Get();
            if (moving == nullptr) {
                return;
            }
            moving->SetPosition(glm::mix(startPosition, hover, p));
            moving->SetLocalScale(glm::mix(startScale, targetScale, p));
            if (rotate) {
                moving->SetLocalRotation(glm::slerp(startRotation, targetRotation, p));
            }
        },
        1.0f, kHoverSeconds);
    engine::Handle<engine::RectTransform> maskHandle(mask);
    // The card goes under the mask only when the drop starts. Parented there from the outset, it
    // would be cut off wherever its path lies below the mask's lower edge.
    engine::Tween dropTween = engine::TweenMove(card, drop, kDropSeconds).OnStart([cardHandle, maskHandle] {
        engine::Transform* moving = cardHandle.Get();
        engine::RectTransform* clip = maskHandle.Get();
        if (moving != nullptr && clip != nullptr) {
            moving->SetParent(clip, true);
        }
    });

    engine::Handle<BaseLetterPanel> self(this);
    m_MoveToCollectionItemTween = engine::Sequence::Create();
    m_MoveToCollectionItemTween.Insert(0.0, hoverTween);
    if (bgMask != nullptr) {
        engine::Handle<engine::Graphic> fade(bgMask);
        m_MoveToCollectionItemTween.Insert(0.0, engine::TweenFade(
                                                    *bgMask, [fade] { return fade ? fade->color().a : 0.0f; },
                                                    [fade](float a) {
                                                        if (fade) {
                                                            fade->SetAlpha(a);
                                                        }
                                                    },
                                                    0.0f, kFadeSeconds)
                                                    .SetEase(engine::Ease::InCubic));
    }
    // The hover ends at 0.5 s, so the card rests for 0.1 s and the whole flight takes 1.1 s. The
    // gap also keeps the two tweens from moving the card at the same time.
    m_MoveToCollectionItemTween.Insert(kDropStart, dropTween)
        .SetUnscaled()
        .SetTarget(gameObject())
        .OnComplete([self] {
            if (BaseLetterPanel* panel = self.Get()) {
                // Cleared first, so IsFlying is already false when the completion callback runs,
                // and a StopFlight made from inside it finds nothing to stop.
                panel->m_MoveToCollectionItemTween = {};
                panel->FinishFlight();
            }
        });
}

engine::RectTransform* BaseLetterPanel::PrepareMask(engine::RectTransform& target) {
    engine::RectTransform* mask = m_MaskForTween.Get();
    if (mask == nullptr) {
        engine::GameObject* object = engine::GameObject::Create("mask", transform());
        object->SetLayer(gameObject()->layer());
        mask = object->AddComponent<engine::RectTransform>();
        object->AddComponent<engine::RectMask2D>();
        m_MaskForTween = mask;
    }
    // Last among its siblings, so the dropping card is drawn over the window's other content.
    mask->transform()->SetAsLastSibling();
    mask->SetLocalScale(glm::vec3(1.0f));
    mask->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    mask->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    mask->SetPivot({0.5f, 0.5f});
    mask->SetOffsetMax({0.0f, 0.0f});
    // The lower edge: the top of the viewport of the scroll view holding the entry (the entry's own top
    // when it is in none), in this window's space.
    const engine::RectTransform* edge = &target;
    if (const auto* scroll = target.gameObject()->GetComponentInParent<engine::ScrollRect>(true)) {
        if (const engine::RectTransform* viewport = scroll->viewport()) {
            edge = viewport;
        }
    }
    const auto corners = edge->GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
    const float topY = transform()->InverseTransformPoint(corners[1]).y;
    const auto* window = dynamic_cast<const engine::RectTransform*>(transform());
    const float bottomY = window != nullptr ? window->rect().yMin() : 0.0f;
    // The anchors span the window, so this offset counts up from its bottom edge: a viewport top
    // at -500 in a window whose bottom is at -960 gives 460.
    mask->SetOffsetMin({0.0f, topY - bottomY});
    return mask;
}

void BaseLetterPanel::StopFlight() {
    if (m_MoveToCollectionItemTween.IsActive()) {
        m_MoveToCollectionItemTween.Kill();
        m_MoveToCollectionItemTween = {};
        m_FlightComplete = nullptr;  // a stopped flight does not finish the exit
        FinishFlight();
    }
}

void BaseLetterPanel::FinishFlight() {
    if (engine::Transform* card = m_FlightCard.Get()) {
        card->gameObject()->SetActive(false);
        // The parent comes back before the pose, because the saved rotation and scale are relative
        // to it.
        card->SetParent(m_FlightParent.Get(), true);
        card->SetPosition(m_FlightStartPosition);
        card->SetLocalRotation(m_FlightStartRotation);
        card->SetLocalScale(m_FlightStartScale);
    }
    m_FlightCard.Reset();
    m_FlightParent.Reset();
    // The callback is moved out and the member emptied before the call, so a callback that starts
    // another flight does not get its new callback wiped afterwards.
    Action done = std::move(m_FlightComplete);
    m_FlightComplete = nullptr;
    if (done) {
        done();
    }
}

void BaseLetterPanel::OnHide(const UIWindowData& hideData) {
    BaseWindow::OnHide(hideData);
    StopFlight();
}

void BaseLetterPanel::OnDestroyWindow() {
    StopFlight();
    BaseWindow::OnDestroyWindow();
}

void BaseLetterPanel::ResetCollectState() {
    m_CollectGuard.Reset();
    // FinishFlight puts back the card but not the faded background, so the alpha is restored here
    // for the next showing.
    if (engine::UIImage* mask = bgMask()) {
        mask->SetAlpha(WindowProperty().bgMaskAlpha);
    }
}

bool BaseLetterPanel::TryPlainCollect(std::string_view interstitialKey) {
    return m_CollectGuard.TryPlain(*this, interstitialKey);
}

void BaseLetterPanel::TryVideoCollect(std::function<void()> onWatched) {
    m_CollectGuard.TryVideo(*this, std::move(onWatched));
}

void BaseLetterPanel::RaiseLetterCollect(bool isVideoCollect, const LetterAwardStruct& srcData) {
    LetterCollectArgs args;
    args.isVideoCollect = isVideoCollect;
    args.srcData = srcData;
    // The arguments are a local passed by pointer, so a listener must not keep that pointer.
    GameResponse::UI::onLetterCollect.Raise(this, &args);
}

void BaseLetterPanel::OnCollectButton(const engine::GameObject& button, std::string_view interstitialKey,
                                      const LetterAwardStruct& srcData) {
    if (button.name() == "btn_collect") {
        // A refused collect raises nothing and leaves the window open.
        if (TryPlainCollect(interstitialKey)) {
            RaiseLetterCollect(false, srcData);
            Hide();
        }
    } else if (button.name() == "btn_collect_video") {
        TryVideoCollect([this, &srcData] {
            RaiseLetterCollect(true, srcData);
            Hide();
        });
    }
}
