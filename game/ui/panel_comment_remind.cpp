/*
 * Asks the player for a star rating and, depending on the answer, leads on to the comment page or
 * to a feedback page. AskPanel keeps the stars and unlocks the rate button; Panel_CommentRemind
 * owns the page state and reacts to the buttons by name. m_CurrentPanelState decides which page is
 * up, which buttons count and which page the animations scale. Each step is reported through
 * onCommendOperation, and closing raises one more event. One tween, m_PageTween, serves every page
 * movement, so starting a new one first kills the one before.
 */
#include "game/ui/panel_comment_remind.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/text.h"
#include "framework/resource/method_extensions.h"
#include "framework/window/ui_event_listener.h"
#include "game/flow/game_helper.h"
#include "game/flow/game_response.h"
#include "game/ui/game_util.h"
#include "game/ui/ui_find.h"

namespace {
constexpr std::string_view kName = "Panel_CommentRemind";
}

// ---- AskPanel ----

void AskPanel::Init(Panel_CommentRemind& owner) {
    // The owner must be set before a star can be tapped, as OnStarClicked ignores taps without it.
    panel = &owner;
    if (auto* rate = FindInLayout<engine::Button>(*transform(), "btn_rate", kName)) {
        m_Btn_Rate = rate;
        // Stays off until a star is tapped, so a rating cannot be sent with a count of 0.
        rate->SetInteractable(false);
    }
    m_StarRoot = FindInLayout<engine::Transform>(*transform(), "layout_star", kName);
    if (engine::Transform* stars = m_StarRoot.Get()) {
        for (std::size_t i = 0; i < stars->childCount(); ++i) {
            engine::GameObject* star = stars->GetChild(i)->gameObject();
            auto* image = star->GetComponent<engine::UIImage>();
            if (image == nullptr) {
                continue;
            }
            // Counts only children that have an image, not all children. If the second of three
            // children has none, the third gets index 1 and stands for two stars.
            const std::size_t index = m_Stars.size();
            m_Stars.emplace_back(image);
            engine::Handle<AskPanel> self(this);
            UIClickListener::Get(star)->onClick = [self, index](engine::GameObject*,
                                                                engine::PointerEventData&) {
                if (AskPanel* ask = self.Get()) {
                    ask->OnStarClicked(index);
                }
            };
        }
    }
    SetStarCount(0);
}

void AskPanel::SetStarCount(int count) {
    m_StarCount = count;
    for (std::size_t i = 0; i < m_Stars.size(); ++i) {
        // Stars below count get the first sprite: with count 3, indices 0 to 2 show 星星1 and the
        // rest 星星2. A count of 0 gives them all the second one.
        MethodExtensions::SetSprite(m_Stars[i].Get(), static_cast<int>(i) < count ? "星星1" : "星星2");
    }
}

void AskPanel::OnStarClicked(std::size_t index) {
    if (panel == nullptr || panel->IsLock()) {
        return;
    }
    // Indices start at 0, so tapping the star with index 3 gives a rating of 4.
    SetStarCount(static_cast<int>(index) + 1);
    if (engine::Button* rate = m_Btn_Rate.Get()) {
        rate->SetInteractable(true);
    }
    panel->MarkDoSomething();
}

// ---- Panel_CommentRemind ----

void Panel_CommentRemind::OnInitProperty(UIWindowProperty& property) {
    property.windowType = UIWindowType::Popup2;
    property.bgMaskMode = UIWindowBgMaskMode::Black;
}

void Panel_CommentRemind::OnInit() {
    const engine::Transform& root = *transform();
    bgAsk = FindInLayout<engine::Transform>(root, "bgAsk", kName);
    bgEmail = FindInLayout<engine::Transform>(root, "bgEmail", kName);
    if (engine::Transform* ask = bgAsk.Get()) {
        // Added in code rather than found in the layout, so Init is called by hand to pass the
        // owner.
        m_AskPanel = ask->gameObject()->AddComponent<AskPanel>();
        m_AskPanel->Init(*this);
    }
    m_CurrentPanelState = PanelState::Ask;
    const std::pair<std::string_view, std::string_view> labels[] = {
        {"bgAsk/lb_title", "Rate Us"},
        {"bgAsk/lb_ask", "Do you enjoy the fireworks?"},
        {"bgAsk/btn_rate/lb_rate", "Submit"},
        {"bgEmail/lb_title", "Send Feedback"},
        {"bgEmail/lb_ask", "Tell us how we can do better"},
        {"bgEmail/btn_ok/lb_ok", "Send Feedback"},
        {"bgEmail/btn_later/lb_later", "Later"}};
    // Paths start at the window's root. A label that is not found is skipped, and the others still
    // get their text.
    for (const auto& [path, key] : labels) {
        if (auto* label = FindInLayout<engine::Text>(root, path, kName)) {
            label->SetText(GameUtil::GetText(key));
        }
    }
}

void Panel_CommentRemind::OnBeforeShow(const UIWindowData& showData) {
    BaseWindow::OnBeforeShow(showData);
    m_IsDoSomething = false;
    // Only the page of the current state is up.
    if (engine::Transform* ask = bgAsk.Get()) {
        // Needed on every show, since ExitAnimation leaves the page it shrank inactive.
        ask->gameObject()->SetActive(m_CurrentPanelState == PanelState::Ask);
    }
    if (engine::Transform* email = bgEmail.Get()) {
        email->gameObject()->SetActive(m_CurrentPanelState == PanelState::Email);
    }
}

void Panel_CommentRemind::OnHide(const UIWindowData& hideData) {
    BaseWindow::OnHide(hideData);
    // The feedback page lasts only until the window is hidden; the next show starts with the
    // question again.
    m_CurrentPanelState = PanelState::Ask;
}

void Panel_CommentRemind::Raise(OperationType type) {
    CommendOperationArgs args;
    args.starCount = m_AskPanel ? m_AskPanel->GetStarCount() : 0;
    args.opType = type;
    // args lives on the stack, so a handler must copy what it needs and not keep the pointer.
    GameResponse::UI::onCommendOperation.Raise(this, &args);
}

void Panel_CommentRemind::Close(bool animate) {
    // Raised before the base class closes the window. Buttons that close go through this override,
    // so a confirmed vote is followed by a separate close event.
    Raise(m_IsDoSomething ? OperationType::CloseAfterStars : OperationType::CloseDirectly);
    BaseWindow::Close(animate);
}

void Panel_CommentRemind::OnClickButton(engine::GameObject* button) {
    if (button == nullptr) {
        return;
    }
    const std::string& name = button->name();
    if (m_CurrentPanelState == PanelState::Ask) {
        if (name == "btn_close") {
            Close(true);
        } else if (name == "btn_rate") {
            MarkDoSomething();
            Raise(OperationType::ConfirmVote);
            // A rating of 4 opens the feedback page, and 5 goes to GotoComment. Without an
            // AskPanel there is no count, and the click takes the second path as well.
            if (m_AskPanel && m_AskPanel->GetStarCount() < 5) {
                if (engine::Transform* ask = bgAsk.Get()) {
                    ask->gameObject()->SetActive(false);
                }
                // Set before the page comes in, so that closing during the pop-in shrinks the
                // feedback page and not the hidden question.
                m_CurrentPanelState = PanelState::Email;
                PageIn(bgEmail.Get(), {});
            } else {
                GameHelper::GotoComment();
                Close(true);
            }
        }
        // Both pages have a btn_close. Without this return, a click on the first page's would also
        // match the test below and call Close twice.
        return;
    }
    if (name == "btn_close" || name == "btn_later") {
        Close(true);
    } else if (name == "btn_ok") {
        MarkDoSomething();
        Raise(OperationType::SendFeedback);
        GameHelper::GotoEmail_ContactUs();
        Close(true);
    }
}

engine::Transform* Panel_CommentRemind::CurrentPage() const {
    return (m_CurrentPanelState == PanelState::Ask ? bgAsk : bgEmail).Get();
}

void Panel_CommentRemind::PageIn(engine::Transform* page, std::function<void()> onComplete) {
    // Killing the running tween fires its OnKill, so whoever waited for the old movement is told
    // before the new one starts.
    m_PageTween.Kill();
    // With no page there is nothing to animate, but the caller still has to hear that the step is
    // done.
    if (page == nullptr) {
        if (onComplete) {
            onComplete();
        }
        return;
    }
    page->gameObject()->SetActive(true);
    page->SetLocalScale(glm::vec3(0.0f));
    m_PageTween = engine::TweenScale(*page, 1.0f, kPageSeconds)
                      .SetEase(engine::Ease::OutBack)
                      .SetUnscaled()
                      .OnKill([done = std::move(onComplete)] {
                          // Completed or cut short: whoever waits is never left waiting.
                          if (done) {
                              done();
                          }
                      });
}

void Panel_CommentRemind::EnterAnimation(const UIWindowData&, std::function<void()> onComplete) {
    PageIn(CurrentPage(), std::move(onComplete));
}

void Panel_CommentRemind::ExitAnimation(const UIWindowData&, std::function<void()> onComplete) {
    m_PageTween.Kill();
    engine::Transform* page = CurrentPage();
    if (page == nullptr) {
        onComplete();
        return;
    }
    // The page may be destroyed before the tween ends, so the callback holds a handle and checks
    // it.
    engine::Handle<engine::Transform> shrinking(page);
    m_PageTween = engine::TweenScale(*page, 0.0f, kPageSeconds)
                      .SetEase(engine::Ease::InBack)
                      .SetUnscaled()
                      .OnKill([shrinking, done = std::move(onComplete)] {
                          if (engine::Transform* shrunk = shrinking.Get()) {
                              // The scale goes back to 1 and the page is switched off before done
                              // runs, so it does not stay at size 0 for its next use. This also
                              // happens when the tween is cut short.
                              shrunk->SetLocalScale(glm::vec3(1.0f));
                              shrunk->gameObject()->SetActive(false);
                          }
                          if (done) {
                              done();
                          }
                      });
}
