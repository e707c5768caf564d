// The small widgets of the mail windows: the video button that follows video availability and the
// main panel's sliding mail button.
#include <gtest/gtest.h>

#include "game/ui/collect_btn_state.h"
#include "game/ui/collect_button_color_modifier.h"
#include "game/ui/game_util.h"
#include "game/ui/mail_button.h"
#include "tests/game/ui/letter_test_support.h"

namespace {

using letter_test::Deref;
using letter_test::LetterTest;

// Checks one widget inside an opened poll letter and the other on a bare object. The fixture's
// helpers set whether a video is ready, draw the letter and let time pass, and the tests then read
// sprite, colour, position and active state.
class MailWidgetsTest : public LetterTest {};

TEST_F(MailWidgetsTest, TheVideoButtonGreysOutWithoutAVideoAndComesBackWithOne) {
    // Set before the letter is drawn, so the button has to come up grey without having been white
    // first.
    SetVideoReady(false);
    DrawAndPick(Letter(LetterType::PollLetter));
    engine::GameObject& video = Deref(Part<Panel_PollLetter>("bg/btn_collect_video"));
    auto& image = Deref(video.GetComponent<engine::UIImage>());
    auto& button = Deref(video.GetComponent<engine::Button>());
    EXPECT_EQ(Deref(image.sprite().get()).name, "btn-grey");
    EXPECT_EQ(image.color(), engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_FALSE(button.enabled());
    // The click on the disabled button must not start a video.
    ClickButton<Panel_PollLetter>("btn_collect_video");
    EXPECT_FALSE(AdManager::IsInVideo());

    SetVideoReady(true);
    // No time passes between this call and the checks, so the button has to change within the
    // call.
    Deref(AdManager::InstanceNotAutoCreate()).CheckVideoStateNow(AppConst::AdRewardVideoKey);
    EXPECT_EQ(Deref(image.sprite().get()).name, "btn-white");
    EXPECT_TRUE(button.enabled());
    EXPECT_EQ(image.color(), CollectButonColorModifier::ColorFor(3, 255));  // the letter's multiple again

    // A value without an ad key gives an empty result and a log line with the number, not some
    // default key.
    EXPECT_FALSE(CollectBtnState::AdKeyOf(static_cast<AdKeyType>(7)).has_value());
    EXPECT_TRUE(log.Contains("CollectBtnState : can't get AdKey, videoADKey = 7"));
}

TEST_F(MailWidgetsTest, TheMailButtonSlidesInAndOutOnceEach) {
    engine::GameObject* object = engine::GameObject::Create("btn_mail");
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({150.0f, 150.0f});
    // The x of -90 is the place the button must find again after sliding out; the y of 400 must
    // survive both slides.
    rect->SetAnchoredPosition({-90.0f, 400.0f});
    MailButton& mail = Deref(object->AddComponent<MailButton>());
    EXPECT_TRUE(mail.IsShow());

    mail.Show();  // already shown: nothing
    EXPECT_FALSE(mail.IsSliding());
    mail.Hide();
    Seconds(MailButton::kSlideSeconds + 0.1);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, MailButton::kHiddenX);
    mail.Hide();  // already hidden: nothing
    EXPECT_FALSE(mail.IsSliding());

    mail.Show();
    EXPECT_TRUE(object->activeSelf());
    // Showing switches the object on at once but starts it from the hidden x, so it slides in
    // instead of jumping to its place.
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, MailButton::kHiddenX);
    Seconds(MailButton::kSlideSeconds + 0.1);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, -90.0f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 400.0f);

    // A video collect of the mail hides it.
    MailVideoCollectArgs args;
    GameResponse::UI::onMailVideoCollect.Raise(nullptr, &args);
    // The 0.1 s on top of the slide time lets the last frame land before the object is expected to
    // be off.
    Seconds(MailButton::kSlideSeconds + 0.1);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_FALSE(mail.IsShow());
}

}  // namespace
