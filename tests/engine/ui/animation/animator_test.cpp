// The animator: state timing and speeds, poses sampled onto properties, triggers and exit-time
// transitions, state behaviours with normalised time, and controllers read from JSON.

#include "engine/ui/animation/animator.h"

#include <nlohmann/json.hpp>

#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_image.h"
#include "tests/engine/ui/ui_test_support.h"

namespace {

using engine::Animator;
using engine::AnimatorController;

// A clip of `length` seconds moving "mover" from x 0 to 100 and fading its group from 0 to 1.
std::shared_ptr<engine::AnimationClip> MoveClip(float length, bool loop = false) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "move";
    clip->length = length;
    clip->loop = loop;
    // Both keys get the slope of the straight line between them as tangents, so the curve is
    // linear: with a length of 2 the slope is 50 per second and x is 25 after half a second.
    const float slope = 100.0f / length;
    clip->tracks.push_back({{"mover", "Transform", "localPosition.x"},
                            engine::AnimationCurve({{0, 0, slope, slope}, {length, 100, slope, slope}})});
    // Alpha equals the normalised time within the clip, so a test can check a second property
    // against the same number.
    clip->tracks.push_back(
        {{"mover", "CanvasGroup", "alpha"}, engine::AnimationCurve::Linear(0, 0, length, 1)});
    return clip;
}

// Without a clip the state has nothing to sample; the tests use such states as resting places
// between transitions.
engine::AnimatorState State(std::string name, std::shared_ptr<const engine::AnimationClip> clip = nullptr) {
    engine::AnimatorState state;
    state.name = std::move(name);
    state.clip = std::move(clip);
    return state;
}

// Lives in the test rather than in the behaviour, because the behaviour is handed over to the
// animator and the test needs to read the results afterwards.
struct Recorded {
    std::vector<std::string> events;
    std::vector<float> times;
};

// Writes state entries and exits into one list and the normalised time of each update into the
// other, so order and timing can be checked apart.
class RecordingBehaviour : public engine::StateMachineBehaviour {
public:
    explicit RecordingBehaviour(Recorded* out) : mOut(out) {}
    void OnStateEnter(Animator&, const engine::AnimatorStateInfo& s, int) override {
        mOut->events.push_back("enter " + std::string(s.name));
    }
    void OnStateUpdate(Animator&, const engine::AnimatorStateInfo& s, int) override {
        mOut->times.push_back(s.normalizedTime);
    }
    void OnStateExit(Animator&, const engine::AnimatorStateInfo& s, int) override {
        mOut->events.push_back("exit " + std::string(s.name));
    }

private:
    // Not owned; it must be alive whenever the animator calls back.
    Recorded* mOut;
};

// Puts the animator on the root and the animated object below it. The clips address objects by
// path from the animator's object, so the child has to be called "mover" to match the tracks.
class AnimatorTest : public ui_testing::UITest {
protected:
    void SetUp() override {
        mRoot = Make("root");
        mMover = Make("mover", mRoot);
        mGroup = mMover->AddComponent<engine::CanvasGroup>();
    }
    Animator* MakeAnimator(std::shared_ptr<AnimatorController> controller) {
        auto* animator = mRoot->AddComponent<Animator>();
        // Setting the controller enters its default state at once; tests read the current state
        // right after this without a step.
        animator->SetController(std::move(controller));
        return animator;
    }
    static std::shared_ptr<AnimatorController> Controller(std::vector<engine::AnimatorState> states,
                                                          std::string defaultState) {
        auto controller = std::make_shared<AnimatorController>();
        controller->states = std::move(states);
        controller->defaultState = std::move(defaultState);
        return controller;
    }
    // 60 frames per second: frames(0.5) is half a second.
    void Seconds(double seconds) { Step(static_cast<int>(std::lround(seconds * 60.0))); }
    float X() const { return mMover->transform()->localPosition().x; }

    engine::GameObject* mRoot = nullptr;
    engine::GameObject* mMover = nullptr;
    engine::CanvasGroup* mGroup = nullptr;
};

// The clip lasts 2 s, so half a second gives 0.25 and 2.5 s give 1.25. The normalised time runs on
// past 1 while the pose stays at the last key.
TEST_F(AnimatorTest, PlaysStatesInTimeAndSamplesThePose) {
    Animator* animator = MakeAnimator(Controller({State("idle"), State("show", MoveClip(2.0f))}, "idle"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("idle"));
    animator->Play("show", 0, 0.0f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("show")) << "at once, not next frame";
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);
    Seconds(0.5);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.25f, 1e-4f);
    EXPECT_NEAR(X(), 25.0f, 1e-2f);
    EXPECT_NEAR(mGroup->alpha(), 0.25f, 1e-4f);
    Seconds(2.0);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 1.25f, 1e-4f) << "keeps growing";
    EXPECT_FLOAT_EQ(X(), 100.0f) << "a non-looping clip holds its end";

    animator->Play("show", 0, 0.5f);
    EXPECT_NEAR(X(), 50.0f, 1e-2f) << "the pose of the new time at once";
    animator->Play("show");
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, 1e-4f)
        << "the default time keeps it";
    // An unknown name is logged and leaves the current state playing.
    animator->Play("missing");
    EXPECT_TRUE(Logged("no state 'missing'"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("show"));
}

// The expected time is animator speed * state speed * time scale / 4, as one second is a quarter
// of the clip. At double state speed that is 2 / 4 = 0.5. Unscaled mode drops the time scale from
// the product, so it still gives 0.25 at scale 0.
TEST_F(AnimatorTest, SpeedsAndUpdateModes) {
    struct Case {
        const char* what;
        float animatorSpeed;
        float stateSpeed;
        double timeScale;
        engine::AnimatorUpdateMode mode;
        float expectedAfterOneSecond;
    };
    const Case cases[] = {
        {"normal", 1, 1, 1, engine::AnimatorUpdateMode::Normal, 0.25f},
        {"frozen", 0, 1, 1, engine::AnimatorUpdateMode::Normal, 0.0f},
        {"state twice as fast", 1, 2, 1, engine::AnimatorUpdateMode::Normal, 0.5f},
        {"game paused", 1, 1, 0, engine::AnimatorUpdateMode::Normal, 0.0f},
        {"unscaled while paused", 1, 1, 0, engine::AnimatorUpdateMode::UnscaledTime, 0.25f},
        {"half time scale", 1, 1, 0.5, engine::AnimatorUpdateMode::Normal, 0.125f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::AnimatorState state = State("show", MoveClip(4.0f));
        state.speed = c.stateSpeed;
        Animator* animator = MakeAnimator(Controller({state}, "show"));
        animator->SetSpeed(c.animatorSpeed);
        animator->SetUpdateMode(c.mode);
        runtime().time().SetTimeScale(c.timeScale);
        Step();  // the new time scale takes effect from the next frame's delta
        // Rewinds the state, which the step above may already have advanced.
        animator->Play("show", 0, 0.0f);
        Seconds(1.0);
        EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, c.expectedAfterOneSecond, 1e-3f);
        // Removes the animator at once, so that the next case's animator is the only one on the
        // root driving the same properties.
        engine::DestroyImmediate(animator);
    }
}

TEST_F(AnimatorTest, TriggersAndExitTimesMoveBetweenStates) {
    engine::AnimatorState idle = State("idle");
    // The fields are target state, trigger and exit time. This transition waits for the trigger
    // alone.
    idle.transitions.push_back({"open", "EnterGame", std::nullopt});
    engine::AnimatorState open = State("open", MoveClip(1.0f));
    // No trigger, so the exit time decides: the state is left once its clip has played through
    // once.
    open.transitions.push_back({"done", "", 1.0f});
    engine::AnimatorState done = State("done");
    auto controller = Controller({idle, open, done}, "idle");
    // Applies whichever state is current, which lets "done" be left although it has no transitions
    // of its own.
    controller->anyState.push_back({"idle", "Reset", std::nullopt});
    Animator* animator = MakeAnimator(controller);
    Recorded recorded;
    animator->AddStateBehaviour("open", std::make_unique<RecordingBehaviour>(&recorded));

    Seconds(1.0);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("idle"))
        << "nothing happens without the trigger";
    animator->SetTrigger("EnterGame");
    // The trigger is acted on during a frame, not inside SetTrigger. The state it enters begins at
    // 0 in that frame, without taking the frame's time.
    Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("open"));
    EXPECT_FALSE(animator->IsTriggerSet("EnterGame")) << "the transition took it";
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);
    Seconds(0.5);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("open"));
    Seconds(0.5);
    Step();  // a second of frames, give or take rounding
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("done")) << "after its exit time";
    // The recorder is attached to "open" alone, so entering "idle" and "done" leaves no trace
    // here.
    EXPECT_EQ(recorded.events, (std::vector<std::string>{"enter open", "exit open"}));

    // No transition names this trigger, so nothing uses it up, even in a frame where another
    // trigger causes a transition.
    animator->SetTrigger("Nobody");
    animator->SetTrigger("Reset");
    Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("idle")) << "any state";
    EXPECT_TRUE(animator->IsTriggerSet("Nobody")) << "unused triggers stay set";
}

TEST_F(AnimatorTest, StateBehaviourSeesTheNormalisedTimeEveryFrame) {
    // The opening waits for its state to reach normalised time 1, once.
    struct Opening : engine::StateMachineBehaviour {
        int started = 0;
        bool done = false;
        // The normalised time keeps growing after 1, so the condition holds in every later frame;
        // the flag makes the count go up once.
        void OnStateUpdate(Animator&, const engine::AnimatorStateInfo& s, int) override {
            if (!done && s.normalizedTime >= 1.0f) {
                done = true;
                ++started;
            }
        }
    };
    engine::AnimatorState idle = State("idle");
    idle.transitions.push_back({"opening", "EnterGame", std::nullopt});
    engine::AnimatorState opening = State("opening", MoveClip(0.5f));
    opening.behaviours.push_back("TestOpening");
    // Has to come before the controller is set, because the name in the state's behaviour list is
    // turned into an object by this factory at that point.
    engine::StateMachineBehaviour::Register("TestOpening", [] { return std::make_unique<Opening>(); });
    Animator* animator = MakeAnimator(Controller({idle, opening}, "idle"));
    Recorded recorded;
    animator->AddStateBehaviour("opening", std::make_unique<RecordingBehaviour>(&recorded));
    // Finds the instance the factory made, before any frame has run and before "opening" is
    // entered.
    auto* behaviour = animator->GetBehaviour<Opening>();
    ASSERT_NE(behaviour, nullptr);

    animator->SetTrigger("EnterGame");
    // About half of the 0.5 s clip, too early for the threshold. The next 0.5 s passes it, and the
    // last second checks that it does not fire again.
    Seconds(0.25);
    EXPECT_EQ(behaviour->started, 0);
    Seconds(0.5);
    EXPECT_EQ(behaviour->started, 1);
    Seconds(1.0);
    EXPECT_EQ(behaviour->started, 1);
    // Guards the indexing below, and shows that updates came frame by frame.
    ASSERT_GE(recorded.times.size(), 10u);
    for (std::size_t i = 1; i < recorded.times.size(); ++i) {
        EXPECT_GT(recorded.times[i], recorded.times[i - 1]);
    }
    // One frame of 1/60 s in a clip of 0.5 s moves the normalised time by 1/30.
    EXPECT_NEAR(recorded.times[1] - recorded.times[0], (1.0f / 60.0f) / 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, EnablingStartsOverAndLoopingClipsWrap) {
    Animator* animator = MakeAnimator(Controller({State("loop", MoveClip(1.0f, true))}, "loop"));
    // One and a half passes: the normalised time reads 1.5 while the pose is that of 0.5 s into
    // the clip, x = 50.
    Seconds(1.5);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 1.5f, 1e-3f);
    EXPECT_NEAR(X(), 50.0f, 0.1f) << "sampled modulo the length";
    animator->SetEnabled(false);
    Seconds(0.5);
    EXPECT_NEAR(X(), 50.0f, 0.1f) << "a disabled animator leaves the pose";
    // Enabling goes back to the default state at time 0 and samples it straight away, so x is 0
    // with no step in between.
    animator->SetEnabled(true);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);
    EXPECT_FLOAT_EQ(X(), 0.0f);
}

TEST_F(AnimatorTest, ActiveFlagsColoursAndMissingTargets) {
    engine::GameObject* icon = Make("icon", mMover);
    auto* image = icon->AddComponent<engine::UIImage>();
    // The first active key has an infinite out tangent, which holds 0 until the next key at 0.5 s,
    // so the flag flips in one step instead of ramping.
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->length = 1.0f;
    // Hidden for the first half, shown for the second; the icon's alpha ramps down.
    clip->tracks.push_back({{"mover/icon", "GameObject", "active"},
                            engine::AnimationCurve({{0, 0, 0, INFINITY}, {0.5f, 1, 0, 0}})});
    clip->tracks.push_back({{"mover/icon", "Image", "color.a"}, engine::AnimationCurve::Linear(0, 1, 1, 0)});
    clip->tracks.push_back(
        {{"nowhere", "Transform", "localScale.x"}, engine::AnimationCurve::Linear(0, 1, 1, 2)});
    Animator* animator = MakeAnimator(Controller({State("blink", clip)}, "blink"));
    // The first pose is applied as soon as the controller is set, which hides the icon, and the
    // missing target does not keep the other tracks from playing.
    EXPECT_FALSE(icon->activeSelf());
    EXPECT_TRUE(Logged("cannot animate Transform.localScale.x at 'nowhere'"));
    Seconds(0.75);
    EXPECT_TRUE(icon->activeSelf());
    // The alpha falls from 1 to 0 over one second, so 0.25 is left at 0.75 s. The track was
    // followed through the time the icon was inactive.
    EXPECT_NEAR(image->color().a, 0.25f, 1e-3f);
    (void)animator;
}

TEST(AnimatorControllerJson, ReadsStatesTransitionsAndSkipsBadEntries) {
    std::vector<std::string> lines;
    engine::ScopedLogSink sink([&](engine::LogSeverity, std::string_view line) { lines.emplace_back(line); });
    // Malformed on purpose: the transition with only a target, the key ["bad"], the track with
    // only a path and the state without a name. Their valid neighbours must survive, leaving two
    // states, one transition on "idle", one track and two keys.
    const auto doc = nlohmann::json::parse(R"({
        "defaultState": "idle",
        "states": [
            {"name": "idle", "transitions": [{"to": "show", "trigger": "Go"}, {"to": "show"}]},
            {"name": "show", "speed": 2, "behaviours": ["Opening"],
             "clip": {"name": "show", "length": 0.5, "loop": true,
                      "tracks": [{"path": "bg", "type": "CanvasGroup", "property": "alpha",
                                  "keys": [[0, 0], [0.5, 1, 0, 0], ["bad"]]},
                                 {"path": "bg"}]},
             "transitions": [{"to": "idle", "exitTime": 1}]},
            {"noName": true}
        ],
        "anyState": [{"to": "idle", "trigger": "Stop"}]
    })");
    auto controller = AnimatorController::FromJson(doc);
    ASSERT_NE(controller, nullptr);
    // Stops the test on a wrong count, because the states are indexed below.
    ASSERT_EQ(controller->states.size(), 2u);
    EXPECT_EQ(controller->defaultState, "idle");
    EXPECT_EQ(controller->states[0].transitions.size(), 1u) << "a transition without trigger or exit time";
    const engine::AnimatorState& show = controller->states[1];
    EXPECT_FLOAT_EQ(show.speed, 2.0f);
    ASSERT_TRUE(show.clip);
    EXPECT_TRUE(show.clip->loop);
    ASSERT_EQ(show.clip->tracks.size(), 1u);
    EXPECT_EQ(show.clip->tracks[0].curve.length(), 2u);
    // Half way between the keys (0, 0) and (0.5, 1). The result is exactly half the height only if
    // the first key, given as two numbers, gets a flat tangent like the second one.
    EXPECT_FLOAT_EQ(show.clip->tracks[0].curve.Evaluate(0.25f), 0.5f);
    EXPECT_EQ(show.behaviours, std::vector<std::string>{"Opening"});
    // The fallback turns a missing exit time into a plain test failure.
    EXPECT_FLOAT_EQ(show.transitions[0].exitTime.value_or(-1), 1.0f);
    EXPECT_EQ(controller->anyState.size(), 1u);
    EXPECT_EQ(lines.size(), 4u) << "two tracks, a transition and a state were refused";
    // A root that is not an object gives no controller at all. It comes after the count of log
    // lines, so anything logged here does not disturb it.
    EXPECT_EQ(AnimatorController::FromJson(nlohmann::json::parse("[1]")), nullptr);
}

}  // namespace
