// The postcard and the written letter: turning the card, the read-only views of the collection, the
// flight of a collected card into the main panel's collection entry, and a letter window asked for
// with no letter waiting.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/ui/card_rotator.h"
#include "tests/game/ui/letter_test_support.h"

namespace {

using letter_test::Deref;
using letter_test::LetterTest;

class PostcardAndMailTest : public LetterTest {
protected:
    engine::Transform& CardRoot() { return Deref(Deref(Part<Panel_PostCard>("root")).transform()); }
    CardRotator& Rotator() { return Deref(Deref(Window<Panel_PostCard>()).rotator()); }
    std::string Label(BaseWindow& window, std::string_view path) {
        return Deref(Deref(window.transform()->Find(path)).gameObject()->GetComponent<engine::Text>()).text();
    }
};

TEST_F(PostcardAndMailTest, ARewardPostcardTurnsOverOnATapAndItsBubblePopsIn) {
    DrawAndPick(Letter(LetterType::PostCard, "5000"));
    ASSERT_TRUE(windows->IsWindowShown<Panel_PostCard>());
    Panel_PostCard& card = Deref(Window<Panel_PostCard>());
    EXPECT_TRUE(Rotator().IsFront());
    EXPECT_EQ(Label(card, "root/rotator/back/lb_content"), "Dear Grandma");
    EXPECT_EQ(Label(card, "root/rotator/back/earning/lb_earning"), "5K");
    EXPECT_NE(
        Deref(Part<Panel_PostCard>("root/rotator/front/cardImage")).GetComponent<engine::UIImage>()->sprite(),
        nullptr);  // "UI/Textures/明信片插画2"
    EXPECT_FALSE(Deref(Part<Panel_PostCard>("root/comboBubble")).activeSelf());

    Tap(Part<Panel_PostCard>("root/rotator/front"));
    Seconds(CardRotator::kTurnSeconds + 0.2);
    EXPECT_FALSE(Rotator().IsFront());
    EXPECT_TRUE(Deref(Part<Panel_PostCard>("root/rotator/back")).activeSelf());
    EXPECT_FALSE(Deref(Part<Panel_PostCard>("root/rotator/front")).activeSelf());
    EXPECT_TRUE(Deref(Part<Panel_PostCard>("root/comboBubble")).activeSelf());
    EXPECT_TRUE(windows->IsWindowShown<Panel_PostCard>());  // turning is not collecting
    EXPECT_TRUE(collected.empty());
}

TEST_F(PostcardAndMailTest, ACollectedPostcardFliesIntoTheCollectionEntryWhenTheMainPanelShowsIt) {
    windows->ShowWindow<Panel_Game>(false);
    DrawAndPick(Letter(LetterType::PostCard));
    EXPECT_EQ(collectItemEnabled, 1);  // the pick made the entry visible
    Panel_PostCard& card = Deref(Window<Panel_PostCard>());
    engine::Transform& root = CardRoot();
    const glm::vec3 start = root.position();

    ClickButton<Panel_PostCard>("btn_collect");
    ASSERT_EQ(collected.size(), 1u);
    Seconds(Panel_PostCard::kFlightDelay + BaseLetterPanel::kDropStart + 0.2);  // dropping into the entry
    EXPECT_TRUE(card.IsFlying());
    engine::RectTransform& mask = Deref(card.flightMask());
    EXPECT_EQ(root.parent(), &mask);
    // The clip's lower edge is the top of the row's viewport, so the card vanishes into the row.
    const float viewportTop = Deref(row->viewport()).GetWorldCorners()[1].y;
    EXPECT_NEAR(mask.GetWorldCorners()[0].y, viewportTop, 0.01f);
    EXPECT_TRUE(card.IsShown());  // hiding: its exit is the flight

    Seconds(BaseLetterPanel::kDropSeconds + 0.2);
    EXPECT_FALSE(windows->IsWindowShown<Panel_PostCard>());
    EXPECT_FALSE(card.IsFlying());
    // Put back where it was, ready for the next card.
    EXPECT_EQ(root.parent(), card.transform());
    EXPECT_NEAR(glm::distance(root.position(), start), 0.0f, 0.01f);
    EXPECT_EQ(root.localScale(), glm::vec3(1.0f));

    // The next postcard opens whole, with its dark background back.
    DrawAndPick(Letter(LetterType::PostCard));
    EXPECT_TRUE(CardRoot().gameObject()->activeSelf());
    EXPECT_NEAR(Deref(card.bgMask()).color().a, card.WindowProperty().bgMaskAlpha, 0.001f);
}

TEST_F(PostcardAndMailTest, WithTheCollectionEntryHiddenACollectedPostcardJustCloses) {
    DrawAndPick(Letter(LetterType::PostCard));
    MailPanelHooks::Get().collectionItem = [] { return nullptr; };
    ClickButton<Panel_PostCard>("btn_collect");
    Seconds(0.6);
    EXPECT_FALSE(windows->IsWindowShown<Panel_PostCard>());
    EXPECT_EQ(Deref(Window<Panel_PostCard>()).flightMask(), nullptr);
    EXPECT_EQ(collected.size(), 1u);
}

TEST_F(PostcardAndMailTest, TheCollectionShowsPostcardsAndLettersReadOnly) {
    PostCardStruct postcard(3, "The lighthouse keeper's cat");
    postcard.ResId = 3;
    postcard.IsOwner = true;
    windows->ShowWindow<Panel_PostCard>(
        std::make_shared<UIWindowContextData>("collection", std::any(postcard)));
    Seconds(0.5);
    Panel_PostCard& card = Deref(Window<Panel_PostCard>());
    EXPECT_TRUE(card.IsShowCollection());
    EXPECT_EQ(Label(card, "root/rotator/back/lb_content"), "The lighthouse keeper's cat");
    EXPECT_FALSE(Deref(Part<Panel_PostCard>("root/buttons")).activeSelf());
    Tap(Part<Panel_PostCard>("root/rotator/front"));
    Seconds(CardRotator::kTurnSeconds + 0.2);
    EXPECT_TRUE(Rotator().IsFront());  // cannot be turned over
    TapBackground();
    Seconds(0.5);
    EXPECT_FALSE(windows->IsWindowShown<Panel_PostCard>());

    LetterStruct letter("Rolling Stars", "Today I learned to roll stars.", "Your Yu");
    letter.IsOwner = true;
    windows->ShowWindow<Panel_Mail>(std::make_shared<UIWindowContextData>("collection", std::any(letter)));
    Seconds(0.5);
    Panel_Mail& mail = Deref(Window<Panel_Mail>());
    EXPECT_TRUE(mail.IsShowCollection());
    EXPECT_EQ(Label(mail, "bg/lb_Title"), "Rolling Stars");
    EXPECT_EQ(Label(mail, "bg/contentScrollView/Viewport/Content/lb_Ending"), "Your Yu");
    EXPECT_FALSE(Deref(Part<Panel_Mail>("bg/btn_collect")).activeSelf());
    TapBackground();
    Seconds(0.5);
    EXPECT_FALSE(windows->IsWindowShown<Panel_Mail>());
    EXPECT_TRUE(collected.empty());
}

TEST_F(PostcardAndMailTest, ASpecialLetterClosesOnlyByCollectingAndIsNeverPaidTwice) {
    // Asked for before any letter was drawn: nothing to show.
    windows->ShowWindow<Panel_Mail>();
    Seconds(0.5);
    EXPECT_FALSE(windows->IsWindowShown<Panel_Mail>());
    EXPECT_TRUE(log.Contains("no special letter to show"));

    DrawAndPick(Letter(LetterType::SpecialLetter, "900"));
    ASSERT_TRUE(windows->IsWindowShown<Panel_Mail>());
    Panel_Mail& mail = Deref(Window<Panel_Mail>());
    EXPECT_EQ(Label(mail, "bg/lb_Title"), "Lanternbay");
    EXPECT_EQ(Label(mail, "bg/btn_collect/lb_Earnings"),
              "receive some extra satisfaction");  // the key, before the text is read
    TapBackground();
    Seconds(0.5);
    EXPECT_TRUE(windows->IsWindowShown<Panel_Mail>());

    ClickButton<Panel_Mail>("btn_collect");
    Seconds(0.6);
    EXPECT_FALSE(windows->IsWindowShown<Panel_Mail>());
    ASSERT_EQ(collected.size(), 1u);
    EXPECT_EQ(collected[0].srcData.FireworkName, "Comet");
    EXPECT_EQ(newFireworks, std::vector<std::string>{"Comet"});

    // The mail button asks for it again: the collected letter is not shown (or paid) again.
    windows->ShowWindow<Panel_Mail>();
    Seconds(0.5);
    EXPECT_FALSE(windows->IsWindowShown<Panel_Mail>());
    EXPECT_EQ(collected.size(), 1u);
    EXPECT_FALSE(ShootersPaused());
}

}  // namespace
