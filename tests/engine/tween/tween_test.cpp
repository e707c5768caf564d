/*
 * Steps a runtime by hand and checks how a single tween starts, follows time, loops, pauses and
 * dies. The helper makes a linear tween on a local float, and the fixture's frames last a quarter
 * second unless told otherwise, so a default tween moves 2.5 per frame. The first frame after
 * creation starts a tween without advancing it: n frames therefore play n - 1 frame lengths, which
 * is the arithmetic behind the expected values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_runner.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tween;
using Lines = std::vector<std::string>;

// A float tween from 0 to 10 over one second with a linear ease, writing into `value`.
Tween Linear(float& value, double duration = 1.0, float to = 10.0f) {
    // Getter and setter share this pointer, so the caller's float has to stay alive while the
    // tween is being stepped.
    float* v = &value;
    return engine::TweenTo<float>([v] { return *v; }, [v](const float& x) { *v = x; }, to, duration)
        .SetEase(Ease::Linear);
}

class TweenTest : public testing::Test {
protected:
    engine::Runtime runtime;
    void Frames(int n, double dt = 0.25) {
        for (int i = 0; i < n; ++i) {
            runtime.Step(dt);
        }
    }
};

TEST_F(TweenTest, StartsInItsFirstPhaseThenFollowsFrameTime) {
    float value = 0.0f;
    Lines log;
    Tween t = Linear(value)
                  .OnStart([&] { log.push_back("start " + std::to_string(value)); })
                  .OnComplete([&] { log.push_back("complete"); })
                  .OnKill([&] { log.push_back("kill"); });
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsPlaying());  // already, so "play unless playing" code does not start a second one
    runtime.Step(0.25);  // the clock starts here: value still at the start
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_TRUE(t.IsPlaying());
    Frames(2);
    EXPECT_FLOAT_EQ(value, 5.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(value, 10.0f);
    // The start callback runs before anything is written, so it logs the untouched value, which
    // std::to_string prints with six decimals. Completion comes before the kill that removes the
    // tween from the runner.
    EXPECT_EQ(log, (Lines{"start 0.000000", "complete", "kill"}));
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(runtime.Service<engine::TweenRunner>().activeCount(), 0u);
    t.Kill(true);  // a handle of a removed tween does nothing
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(TweenTest, ScaledTweensStandStillAtTimeScaleZeroUnscaledOnesRun) {
    float scaled = 0.0f;
    float unscaled = 0.0f;
    Linear(scaled);
    Linear(unscaled).SetUnscaled();
    runtime.time().SetTimeScale(0.0);
    Frames(3);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    // The first of the three frames starts the tween and the other two play 0.5 s of unscaled
    // time.
    EXPECT_FLOAT_EQ(unscaled, 5.0f);
    runtime.time().SetTimeScale(2.0);
    Frames(1);
    // One frame at scale 2 plays 0.5 s for the scaled tween, from 0 to 5, but still 0.25 s for the
    // unscaled one, from 5 to 7.5.
    EXPECT_FLOAT_EQ(scaled, 5.0f);
    EXPECT_FLOAT_EQ(unscaled, 7.5f);
}

TEST_F(TweenTest, DelayReadsTheStartValueWhenTheDelayEnds) {
    float value = 0.0f;
    Linear(value).SetDelay(0.5);
    Frames(2);  // 0 and 0.25 seconds played: waiting
    value = 4.0f;
    Frames(1);  // 0.5: starts from 4
    EXPECT_FLOAT_EQ(value, 4.0f);
    Frames(2);  // 0.5 s into the tween
    // Half of the way from 4 to 10. A start value read at creation would give 5 here.
    EXPECT_FLOAT_EQ(value, 7.0f);
}

TEST_F(TweenTest, EaseAndCurveShapeProgress) {
    float eased = 0.0f;
    float curved = 0.0f;
    Linear(eased).SetEase(Ease::InQuad);
    // Two keys with flat tangents, rising from 0 to 2. Half way the curve is at 1, so the tween
    // already shows its full 10 and would go on past it.
    Linear(curved).SetEase(engine::AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 2.0f, 0.0f, 0.0f}}));
    Frames(3);  // half way
    EXPECT_FLOAT_EQ(eased, 2.5f);
    EXPECT_FLOAT_EQ(curved, 10.0f);  // the curve reaches 1 at half way: not clamped
}

struct LoopCase {
    const char* name;
    // Number of passes in total, so 2 plays the tween twice; a negative count never ends.
    int loops;
    LoopType type;
    std::vector<float> values;  // after each frame of 0.5 s, from the first advancing frame
    int steps;                  // OnStepComplete calls in that time
};

// Two frames make one pass. When a pass that is not the last ends, Restart shows the next start
// (0, not 10), Yoyo turns back from 10, and Incremental carries on from 10 towards 20. Five frames
// play 2.5 s, so passes end at 1 s and 2 s, which gives two step callbacks in every case.
TEST_F(TweenTest, LoopsRestartYoyoAndIncremental) {
    const LoopCase cases[] = {
        {"restart", 2, LoopType::Restart, {5, 0, 5, 10, 10}, 2},
        {"yoyo", 2, LoopType::Yoyo, {5, 10, 5, 0, 0}, 2},
        {"incremental", 3, LoopType::Incremental, {5, 10, 15, 20, 25}, 2},
        {"endless", -1, LoopType::Yoyo, {5, 10, 5, 0, 5}, 2},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The tween below names no runtime, yet only this one is stepped, so it has to exist
        // before the tween is made.
        engine::Runtime local;
        float value = 0.0f;
        int steps = 0;
        Tween t = Linear(value).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; });
        local.Step(0.5);
        std::vector<float> seen;
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            local.Step(0.5);
            seen.push_back(value);
        }
        EXPECT_EQ(seen, c.values);
        EXPECT_EQ(steps, c.steps);
        // The cases with two passes finished at 2 s. The incremental one has half of its third
        // pass left and the endless one goes on.
        EXPECT_EQ(t.IsActive(), c.loops < 0 || c.type == LoopType::Incremental);
    }
}

// A plain kill leaves the value where it is and skips the completion callback; a completing kill
// jumps to the end first. The second tween has no kill callback, so its completion is its only log
// line.
TEST_F(TweenTest, KillStopsWhereItIsOrCompletes) {
    float stopped = 0.0f;
    float completed = 0.0f;
    Lines log;
    Tween a = Linear(stopped).OnComplete([&] { log.push_back("a complete"); }).OnKill([&] {
        log.push_back("a kill");
    });
    Tween b = Linear(completed).SetLoops(-1).OnComplete([&] { log.push_back("b complete"); });
    Frames(2);
    a.Kill();
    b.Kill(true);
    EXPECT_FLOAT_EQ(stopped, 2.5f);
    EXPECT_FLOAT_EQ(completed, 10.0f);  // an endless tween completes at the end of its pass
    EXPECT_EQ(log, (Lines{"a kill", "b complete"}));
    Frames(2);
    EXPECT_FLOAT_EQ(stopped, 2.5f);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
}

TEST_F(TweenTest, KillFromInsideItsOwnCallback) {
    float value = 0.0f;
    int updates = 0;
    // Declared before the tween is built, because the callback captures the handle by reference
    // and reads it only when it runs.
    Tween t;
    t = Linear(value).OnUpdate([&] {
        if (++updates == 2) {
            t.Kill();
        }
    });
    Frames(4);
    // The starting frame counts as an update too, with the value still 0. The second update comes
    // at 2.5, and the two frames left must neither call back nor write.
    EXPECT_EQ(updates, 2);
    EXPECT_FLOAT_EQ(value, 2.5f);
}

TEST_F(TweenTest, PauseHoldsTheClock) {
    float value = 0.0f;
    Tween t = Linear(value);
    Frames(2);
    t.Pause();
    EXPECT_TRUE(t.IsPaused());
    EXPECT_FALSE(t.IsPlaying());
    Frames(4);
    EXPECT_FLOAT_EQ(value, 2.5f);
    t.Play();
    Frames(1);
    // The four paused frames, a full second, are not caught up: play resumes at 2.5 and one frame
    // adds 2.5.
    EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST_F(TweenTest, DiesWithItsTarget) {
    engine::GameObject* go = runtime.scene().CreateGameObject("card");
    Lines log;
    Tween move = engine::TweenLocalMove(*go->transform(), {4, 0, 0}, 1.0)
                     .SetEase(Ease::Linear)
                     .OnKill([&] { log.push_back("killed"); })
                     .OnComplete([&] { log.push_back("completed"); });
    // This tween's accessors know nothing of the object, so SetTarget is the only thing that ties
    // their lifetimes together. It reaches 5 in three frames and 7.5 in the one that destroys the
    // object, then must stay there.
    float other = 0.0f;
    Linear(other).SetTarget(go);  // bound through the object itself
    Frames(3);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 2.0f);
    engine::Destroy(go);
    Frames(1);  // destroyed at the end of this frame; the tween wrote once more before
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(log, (Lines{"killed"}));
    EXPECT_EQ(runtime.Service<engine::TweenRunner>().activeCount(), 0u);
    Frames(4);  // nothing touches the freed object (the sanitizer build would say)
    EXPECT_FLOAT_EQ(other, 7.5f);
}

TEST_F(TweenTest, TransformShortcutsReadTheirStartAndReachTheEnd) {
    engine::GameObject* go = runtime.scene().CreateGameObject("panel");
    engine::Transform& t = *go->transform();
    t.SetLocalPosition({1, 2, 3});
    t.SetLocalScale(glm::vec3(0.7f));
    engine::TweenLocalMoveY(t, -98.0f, 0.5);
    engine::TweenScale(t, 1.0f, 0.5).SetEase(Ease::OutBack);
    engine::TweenLocalRotateZ(t, 90.0f, 0.5);
    // One starting frame and two of 0.25 s play exactly the 0.5 s the three tweens last. They
    // share a transform but drive different properties, and the Y move has to leave x and z at 1
    // and 3.
    Frames(3);
    EXPECT_EQ(t.localPosition(), glm::vec3(1, -98, 3));
    EXPECT_NEAR(t.localScale().x, 1.0f, 1e-6f);
    EXPECT_NEAR(t.localEulerAngles().z, 90.0f, 1e-3f);
    engine::TweenMove(t, {5, 5, 0}, 0.0);  // no duration: the end at once
    Frames(1);
    EXPECT_NEAR(t.position().x, 5.0f, 1e-5f);
}

TEST_F(TweenTest, MisuseIsLoggedAndIgnored) {
    // Declared before the sink, whose callback appends to it, so it is destroyed after the sink.
    Lines lines;
    engine::ScopedLogSink sink([&](engine::LogSeverity, std::string_view line) { lines.emplace_back(line); });
    float value = 0.0f;
    Tween t = Linear(value);
    Frames(1);
    t.SetDelay(3.0);  // too late: it has started
    EXPECT_DOUBLE_EQ(t.Duration(), 1.0);
    engine::Sequence s = engine::Sequence::Create();
    s.Append(t);  // a started tween cannot be placed
    EXPECT_DOUBLE_EQ(s.Duration(), 0.0);
    // An assertion that stops the test, since the lines below index both messages.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("SetDelay"), std::string::npos);
    EXPECT_NE(lines[1].find("Append"), std::string::npos);
}

}  // namespace
