// The letter loop through the real window templates: a cleared wave's letter is picked from the mail
// box, shown in the window of its kind, collected plainly or by video exactly once, and the shooters
// are paused throughout and resume afterwards.
#include <gtest/gtest.h>

#include <string>

#include "game/ui/card_rotator.h"
#include "game/ui/collect_button_color_modifier.h"
#include "game/ui/combo_bubble.h"
#include "tests/game/ui/letter_test_support.h"

namespace {

using letter_test::Deref;
using letter_test::LetterTest;

class LetterPanelsTest : public LetterTest {};

TEST_F(LetterPanelsTest, EachLetterKindOpensItsWindowAndPaysOnceWhenCollected) {
    struct Case {
        const char* name;
        LetterType type;
        const WindowClass& window;
        std::string earnings;
        std::string paid;  // what the collected record carries
    };
    const Case cases[] = {
        {"plain letter", LetterType::PollLetter, WindowClass::Of<Panel_PollLetter>(), "1200", "1200"},
        {"postcard", LetterType::PostCard, WindowClass::Of<Panel_PostCard>(), "5000", "5000"},
        {"special letter", LetterType::SpecialLetter, WindowClass::Of<Panel_Mail>(), "900", "900"},
        // A failed draw (type 0, nothing to pay) still opens a letter, so the next wave comes.
        {"failed draw", static_cast<LetterType>(0), WindowClass::Of<Panel_PollLetter>(), "", "0"},
    };
    for (const Case& c : cases) {
        collected.clear();
        DrawAndPick(Letter(c.type, c.earnings));
        EXPECT_FALSE(windows->IsWindowShown<Panel_PickLetter>()) << c.name;
        ASSERT_TRUE(windows->IsWindowShown(c.window)) << c.name;
        EXPECT_EQ(windows->GetAllShownWindows().size(), 1u) << c.name;
        EXPECT_TRUE(ShootersPaused()) << c.name;

        engine::GameObject* button = nullptr;
        if (auto* window = windows->FindWindow(c.window)) {
            for (engine::Button* b : window->gameObject()->GetComponentsInChildren<engine::Button>(true)) {
                if (b->gameObject()->name() == "btn_collect") {
                    button = b->gameObject();
                }
            }
        }
        ASSERT_NE(button, nullptr) << c.name;
        Tap(button);
        Tap(button);  // a second tap on the closing window pays nothing
        Seconds(1.5);
        ASSERT_EQ(collected.size(), 1u) << c.name;
        EXPECT_FALSE(collected[0].isVideoCollect) << c.name;
        EXPECT_EQ(collected[0].srcData.AwardLetter, c.type) << c.name;
        EXPECT_EQ(collected[0].srcData.LetterEarnings, c.paid) << c.name;
        EXPECT_FALSE(windows->IsWindowShown(c.window)) << c.name;
        EXPECT_FALSE(ShootersPaused()) << c.name;
    }
    EXPECT_EQ(newFireworks, std::vector<std::string>{"Comet"});
    EXPECT_EQ(collectItemEnabled, 1);
    EXPECT_TRUE(log.Contains("unknown type 0"));
}
}  // namespace
