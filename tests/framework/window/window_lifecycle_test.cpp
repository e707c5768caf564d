// The window lifecycle: hook order, show and hide rules, locking, callbacks and events.

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/widgets/button.h"
#include "framework/resource/resource_manager.h"
#include "framework/window/ui_event_listener.h"
#include "window_test_support.h"

namespace windowtest {
namespace {

using Strings = std::vector<std::string>;

// Counts the manager's events per window.
struct EventCounter {
    // The lambdas capture this, so a counter has to stay where it was built while its
    // subscriptions live. The counts are declared before the subscriptions and are therefore zero
    // before a callback can run. Events raised before the counter exists are not in its numbers.
    explicit EventCounter(UIManager& manager)
        : shown(manager.onWindowShowImmediate.Subscribe([this](BaseWindow*) { ++shows; })),
          hidden(manager.onWindowHideImmediate.Subscribe([this](BaseWindow*) { ++hides; })),
          destroyed(manager.onWindowDestroyImmediate.Subscribe([this](BaseWindow*) { ++destroys; })) {}
    int shows = 0;
    int hides = 0;
    int destroys = 0;
    engine::Subscription shown;
    engine::Subscription hidden;
    engine::Subscription destroyed;
};

TEST_F(WindowTest, CreatingAndShowingRunsTheHooksInOrderAndWiresButtonsOnTheNextFrame) {
    UIManager& manager = Manager();
    Strings order;
    // The event goes into the same journal as the hooks, so one comparison fixes its place among
    // them, after OnAfterShow.
    auto shown = manager.onWindowShowImmediate.Subscribe([&](BaseWindow*) { journal.push_back("event"); });
    auto* window = manager.ShowWindow<PopupA>();
    ASSERT_NE(window, nullptr);
    // OnAddBgMask appears because PopupA asks for a black background. "OnShow(active)" records
    // that the window's object was already active when OnShow ran.
    EXPECT_EQ(journal, (Strings{"OnAwake", "OnInitProperty", "OnInit", "OnInitEnd", "OnAddBgMask",
                                "OnBeforeShow", "OnShow(active)", "OnAfterShow", "event"}));
    EXPECT_TRUE(window->IsShown());
    EXPECT_FALSE(window->IsLock());
    EXPECT_TRUE(manager.IsWindowShown<PopupA>());

    journal.clear();
    Step();
    // The journal was cleared after the show, so OnStart belongs to the first frame and not to the
    // ShowWindow call. Buttons are pressed after this frame because their wiring happens then.
    EXPECT_EQ(journal, Strings{"OnStart"});
    // Every button under the window was wired, the inactive one too.
    auto buttons = window->GetComponentsInChildren<engine::Button>(true);
    ASSERT_EQ(buttons.size(), 2u);
    for (engine::Button* button : buttons) {
        // The hidden button is activated before the press, so the check is about whether it was
        // wired while inactive, not about pressing an inactive object.
        button->gameObject()->SetActive(true);
        button->Press();
    }
    EXPECT_EQ(window->clickedButtons, (Strings{"btn_ok", "btn_hidden"}));
}

// The second show returns early with the existing window. Its completion callback is dropped, not
// kept for later, so a caller can't count on the callback when the window may already be open.
TEST_F(WindowTest, ShowingAShownWindowReturnsItWithoutHooksEventsOrCallback) {
    UIManager& manager = Manager();
    EventCounter events(manager);
    auto* first = manager.ShowWindow<PopupA>();
    journal.clear();
    int completions = 0;
    EXPECT_EQ(manager.ShowWindow<PopupA>([&] { ++completions; }), first);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(events.shows, 1);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(manager.windowCount(), 1u);
}

TEST_F(WindowTest, AnEnterAnimationLocksTheWindowUntilItCompletes) {
    UIManager& manager = Manager();
    int completions = 0;
    // AnimatedPopup keeps the completion in pendingEnter instead of calling it, so the enter
    // animation lasts until the test runs that function. The lock and the caller's callback both
    // wait for it.
    auto* window = manager.ShowWindow<AnimatedPopup>([&] { ++completions; });
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsShown());
    EXPECT_TRUE(window->IsLock());
    EXPECT_TRUE(manager.IsWindowShown<AnimatedPopup>());  // in the shown set while it animates
    EXPECT_EQ(completions, 0);

    // Hiding during the enter animation does nothing; neither does a button.
    journal.clear();
    // Passing false asks for a hide without animation, and even that is refused while the window
    // is locked. No hook is journalled and the window stays in the shown set.
    manager.HideWindow<AnimatedPopup>(false);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(manager.IsWindowShown<AnimatedPopup>());
    // Buttons are wired on the first frame. Without this step the press below would do nothing for
    // lack of wiring and would prove nothing about the lock.
    Step();
    window->GetComponentInChildren<engine::Button>()->Press();
    EXPECT_TRUE(window->clickedButtons.empty());

    window->pendingEnter();
    EXPECT_FALSE(window->IsLock());
    EXPECT_EQ(completions, 1);
    manager.HideWindow<AnimatedPopup>(false);
    EXPECT_FALSE(manager.IsWindowShown<AnimatedPopup>());
    EXPECT_FALSE(window->gameObject()->activeSelf());
}

// Hiding with an animation has two stages. The manager drops the window from its shown set and
// raises the event at once, while the window's own shown flag, lock and active object last until
// the exit animation reports completion.
TEST_F(WindowTest, DuringAnAnimatedHideTheManagerNoLongerCountsTheWindowAsShown) {
    UIManager& manager = Manager();
    EventCounter events(manager);
    auto* window = manager.ShowWindow<AnimatedPopup>(false);  // no animation: shown at once
    ASSERT_FALSE(window->IsLock());
    journal.clear();
    int hidden = 0;
    manager.HideWindow<AnimatedPopup>([&] { ++hidden; });
    // OnHide is absent here: the hide stops after starting the animation, and the remaining hooks
    // run from the stored completion.
    EXPECT_EQ(journal, (Strings{"OnBeforeHide", "ExitAnimation"}));
    EXPECT_FALSE(manager.IsWindowShown<AnimatedPopup>());
    EXPECT_TRUE(window->IsShown());
    EXPECT_TRUE(window->IsLock());
    EXPECT_TRUE(window->gameObject()->activeSelf());
    EXPECT_EQ(events.hides, 1);  // raised when hiding starts

    // A show while it is still hiding is refused (the window is locked).
    EXPECT_EQ(manager.ShowWindow<AnimatedPopup>(), window);
    EXPECT_FALSE(manager.IsWindowShown<AnimatedPopup>());

    journal.clear();
    // Running the completion finishes the hide in one go: the last two hooks, the flags, the
    // deactivation and the caller's callback. The show refused above left nothing behind that
    // brings the window back.
    window->pendingExit();
    EXPECT_EQ(journal, (Strings{"OnHide", "OnAfterHide"}));
    EXPECT_FALSE(window->IsShown());
    EXPECT_FALSE(window->IsLock());
    EXPECT_FALSE(window->gameObject()->activeSelf());
    EXPECT_EQ(hidden, 1);
}

// PopupA has no IWindowAnimation, so there is nothing to wait for. The callbacks have to run
// before the calls return, because the counts are read without a frame in between.
TEST_F(WindowTest, AnimatedCallsOnAWindowWithoutAnAnimationStillComplete) {
    UIManager& manager = Manager();
    int shown = 0;
    int hidden = 0;
    manager.ShowWindow<PopupA>([&] { ++shown; });
    EXPECT_EQ(shown, 1);
    manager.HideWindow<PopupA>([&] { ++hidden; });
    EXPECT_EQ(hidden, 1);

    // So hide-and-destroy and Close(true) do destroy such a window.
    EventCounter events(manager);
    manager.ShowWindow<PopupA>();
    manager.HideWindowAndDestroy<PopupA>();
    Step();
    EXPECT_EQ(events.destroys, 1);
    EXPECT_EQ(manager.FindWindow(WindowClass::Of<PopupA>()), nullptr);

    auto* normal = manager.ShowWindow<NormalPanel>();
    // The handle lets the test ask whether the window still exists without touching a raw pointer
    // to a destroyed object. The destroy event is counted before the frame, and the handle is
    // empty after it.
    engine::Handle<NormalPanel> handle(normal);
    normal->Close(true);
    EXPECT_EQ(events.destroys, 2);
    Step();
    EXPECT_EQ(handle.Get(), nullptr);
}

TEST_F(WindowTest, AnAnimationThatCompletesAtOnceCanHideTheWindowFromItsCallback) {
    UIManager& manager = Manager();
    // The window is shown (in the shown set) before its animation runs, so its completion can hide it.
    bool hiddenAgain = false;
    // Preloading gives access to the instance before its first show, so completeAtOnce can be set
    // before EnterAnimation reads it.
    AnimatedPopup* created = manager.PreLoadWindow<AnimatedPopup>();
    created->completeAtOnce = true;
    // Here the enter animation calls its completion inside ShowWindow, so the nested hide runs
    // before the show returns. That works only if the window is in the shown set and unlocked by
    // then; otherwise the hide would be refused and hiddenAgain would stay false.
    manager.ShowWindow<AnimatedPopup>(
        [&] { manager.HideWindow<AnimatedPopup>([&] { hiddenAgain = true; }); });
    EXPECT_TRUE(hiddenAgain);
    EXPECT_FALSE(manager.IsWindowShown<AnimatedPopup>());
    EXPECT_FALSE(created->gameObject()->activeSelf());
    // And the other way round: a hide whose animation completes at once can show the window again.
    bool shownAgain = false;
    manager.ShowWindow<AnimatedPopup>(false);
    // The nested show runs inside HideWindow. The check after the call matters as much as the
    // flag: the outer hide must not deactivate or deregister the window once its callback has
    // shown it again.
    manager.HideWindow<AnimatedPopup>(
        [&] { shownAgain = manager.ShowWindow<AnimatedPopup>(false)->IsShown(); });
    EXPECT_TRUE(shownAgain);
    EXPECT_TRUE(manager.IsWindowShown<AnimatedPopup>());
}

TEST_F(WindowTest, ALockedWindowIgnoresBackgroundClicksAndButtons) {
    UIManager& manager = Manager();
    auto* window = manager.ShowWindow<PopupA>();
    Step();
    auto* background = window->bgMask();
    ASSERT_NE(background, nullptr);
    auto* listener = background->GetComponent<UIEventListener>();
    ASSERT_NE(listener, nullptr);
    engine::PointerEventData click;
    // The same click and press are made locked and then unlocked. The second round proves that
    // both were wired, and its counts of one show that input made under the lock was dropped, not
    // queued.
    window->Lock();
    listener->OnPointerClick(click);
    window->GetComponentInChildren<engine::Button>()->Press();
    EXPECT_EQ(window->bgClicks, 0);
    EXPECT_TRUE(window->clickedButtons.empty());
    window->UnLock();
    listener->OnPointerClick(click);
    window->GetComponentInChildren<engine::Button>()->Press();
    EXPECT_EQ(window->bgClicks, 1);
    EXPECT_EQ(window->clickedButtons, Strings{"btn_ok"});
}

TEST_F(WindowTest, AMissingTemplateOrPathLeavesTheWindowUncreated) {
    UIManager& manager = Manager();
    EventCounter events(manager);
    EXPECT_EQ(manager.ShowWindow<MissingTemplate>(), nullptr);
    EXPECT_TRUE(log.Contains(
        "Loaded window prefab is null! window = MissingTemplate, prefabPath = UI/Prefabs/Panel_Missing"));
    EXPECT_TRUE(log.Contains("CreateWindow() failed! window = MissingTemplate"));
    // NoPathDeclared has no kUIResPath, so creation fails before a template is looked up.
    // MissingTemplate above declares a path that leads to no template, which gives a different
    // message.
    EXPECT_EQ(manager.PreLoadWindow<NoPathDeclared>(), nullptr);
    EXPECT_TRUE(log.Contains("can't get windowPrefabPath from Attribute! windowId = NoPathDeclared"));
    EXPECT_EQ(events.shows, 0);
    EXPECT_EQ(manager.windowCount(), 0u);
    // A null window class is answered with null too. The cast gives the null the pointer type of
    // the overload that takes a class.
    EXPECT_EQ(manager.ShowWindow(static_cast<const WindowClass*>(nullptr)), nullptr);
}

TEST_F(WindowTest, PreloadPreparesANewWindowAndNeverHidesAShownOne) {
    UIManager& manager = Manager();
    auto* preloaded = manager.PreLoadWindow<PopupA>();
    ASSERT_NE(preloaded, nullptr);
    EXPECT_FALSE(preloaded->gameObject()->activeSelf());
    EXPECT_FALSE(manager.IsWindowShown<PopupA>());
    EXPECT_TRUE(preloaded->HasColliderBg());
    // Layer, depth and background are settled during preloading: a pop-up already has the base
    // depth 300 before it is first shown.
    EXPECT_EQ(preloaded->MinPanelDepth(), 300);
    EXPECT_EQ(preloaded->transform()->parent()->gameObject()->name(), "PopupRoot");

    auto* shown = manager.ShowWindow<NormalPanel>();
    EXPECT_EQ(manager.PreLoadWindow<NormalPanel>(), shown);
    EXPECT_TRUE(shown->gameObject()->activeSelf());
    EXPECT_TRUE(manager.IsWindowShown<NormalPanel>());
}

// The first flag allows creation, the second shows a window that exists. A newly created window is
// shown even with the second flag false, while an existing hidden one stays hidden unless that
// flag is true.
TEST_F(WindowTest, GetWindowCreatesAndShowsOnlyWhenAsked) {
    UIManager& manager = Manager();
    EXPECT_EQ(manager.GetWindow<PopupA>(false, false), nullptr);
    auto* created = manager.GetWindow<PopupA>(true, false);
    ASSERT_NE(created, nullptr);
    EXPECT_TRUE(manager.IsWindowShown<PopupA>());
    manager.HideWindow<PopupA>(false);
    EXPECT_EQ(manager.GetWindow<PopupA>(false, false), created);
    EXPECT_FALSE(manager.IsWindowShown<PopupA>());
    EXPECT_EQ(manager.GetWindow<PopupA>(false, true), created);
    EXPECT_TRUE(manager.IsWindowShown<PopupA>());
}

TEST_F(WindowTest, DelayedShowsWaitForGameTime) {
    UIManager& manager = Manager();
    // A negative delay does not show the window inside the call; it still waits for the next
    // frame.
    manager.ShowWindowDelay<PopupA>(-1.0f);
    EXPECT_FALSE(manager.IsWindowShown<PopupA>());
    Step();
    EXPECT_TRUE(manager.IsWindowShown<PopupA>());

    manager.ShowWindowDelay<PopupB>(0.5f);
    // 29 frames of 1/60 s make about 0.483 s, just short of the 0.5 s delay. The 60 frames at time
    // scale zero add nothing, and two more frames bring the total to 31/60, about 0.517 s.
    Step(29, 1.0 / 60.0);
    EXPECT_FALSE(manager.IsWindowShown<PopupB>());
    runtime.time().SetTimeScale(0.0);  // a paused game holds the delay
    Step(60, 1.0 / 60.0);
    EXPECT_FALSE(manager.IsWindowShown<PopupB>());
    runtime.time().SetTimeScale(1.0);
    Step(2, 1.0 / 60.0);
    EXPECT_TRUE(manager.IsWindowShown<PopupB>());
}

TEST_F(WindowTest, DestroyAndResetOfAMissingWindowOnlyLog) {
    UIManager& manager = Manager();
    manager.DestroyWindow<PopupA>();
    manager.ResetWindow<PopupA>(nullptr);
    EXPECT_TRUE(log.Contains("the window is not exist, can't destroy it! window = PopupA"));
    EXPECT_TRUE(log.Contains("the window is not exist, can't reset it! window = PopupA"));
}

TEST_F(WindowTest, DestroyingSkipsTheHideHooksAndRecreatingUsesTheCachedTemplate) {
    UIManager& manager = Manager();
    EventCounter events(manager);
    auto* window = manager.ShowWindow<PopupA>();
    engine::Handle<PopupA> handle(window);
    Step();
    journal.clear();
    // Destroying takes effect in two steps. The event, the removal from the shown set and the
    // detachment from the layer root happen at once; the object and its OnDestroyWindow hook
    // follow with the next frame, so the raw pointer is still usable until Step.
    manager.DestroyWindow<PopupA>();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(events.destroys, 1);
    EXPECT_FALSE(manager.IsWindowShown<PopupA>());
    EXPECT_EQ(window->transform()->parent(), nullptr);
    Step();
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_EQ(journal, Strings{"OnDestroyWindow"});

    // The count is taken after the window is gone. An unchanged count after the second creation
    // means the template stayed cached when its window was destroyed.
    const std::size_t cached = ResourceManager::Instance()->cachedCount();
    EXPECT_NE(manager.ShowWindow<PopupA>(), nullptr);
    EXPECT_EQ(ResourceManager::Instance()->cachedCount(), cached);
}

TEST_F(WindowTest, ShowDataReachesTheHooks) {
    UIManager& manager = Manager();
    auto data = std::make_shared<UIWindowContextData>("collection", std::any(42));
    auto* window = manager.ShowWindow<PopupA>(data);
    // This compares shared pointers, so the hook must have received the very object passed to
    // ShowWindow, not an equal one.
    ASSERT_EQ(window->lastShowData, data);
    EXPECT_EQ(*window->lastShowData->DataAs<int>(), 42);
}

TEST_F(WindowTest, TheBackKeyGoesToTheTopWindowOnly) {
    UIManager& manager = Manager();
    auto* low = manager.ShowWindow<NormalPanel>();
    auto* top = manager.ShowWindow<PopupA>();
    engine::Input::Of(runtime).Feed(engine::KeyEvent{engine::Key::Back, true, false});
    Step();
    EXPECT_EQ(top->backDowns, 1);
    EXPECT_EQ(low->backDowns, 0);
    Step();
    EXPECT_EQ(top->backDowns, 1);  // only in the frame the key went down

    // The release ends the first press, so that a later down event counts as a new key press and
    // not as the same key being held.
    engine::Input::Of(runtime).Feed(engine::KeyEvent{engine::Key::Back, false, false});
    Step();

    // A paused application (covered by an ad, or in the background) gets no keys.
    runtime.SetApplicationPaused(true);
    engine::Input::Of(runtime).Feed(engine::KeyEvent{engine::Key::Back, true, false});
    Step();
    EXPECT_EQ(top->backDowns, 1);
    // The key is released while the application is still paused. The press after resuming is then
    // a fresh one, and a total of 2 shows that the paused press was not delivered late.
    engine::Input::Of(runtime).Feed(engine::KeyEvent{engine::Key::Back, false, false});
    Step();
    runtime.SetApplicationPaused(false);
    engine::Input::Of(runtime).Feed(engine::KeyEvent{engine::Key::Back, true, false});
    Step();
    EXPECT_EQ(top->backDowns, 2);
}

}  // namespace
}  // namespace windowtest
