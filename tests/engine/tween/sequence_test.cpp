/*
 * Drives sequences of tweens by stepping a runtime by hand, then compares the tweened floats and a
 * log of callback names with what the timeline should give. The helper builds linear tweens that
 * write into a local float and push into the log, so the order of the lines shows how the
 * callbacks of a sequence and its children interleave. The first step after creation starts a
 * sequence without advancing it; later steps move its clock.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_runner.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;
using Lines = std::vector<std::string>;

// A linear float tween that logs its start and completion under `name`.
Tween Logged(Lines& log, float& value, std::string name, double duration, float to = 1.0f) {
    // The accessors keep the address of the caller's float, so that float must outlive the last
    // step that plays the tween.
    float* v = &value;
    return engine::TweenTo<float>([v] { return *v; }, [v](const float& x) { *v = x; }, to, duration)
        .SetEase(Ease::Linear)
        .OnStart([&log, name] { log.push_back(name + " start"); })
        .OnComplete([&log, name] { log.push_back(name + " complete"); });
}

class SequenceTest : public testing::Test {
protected:
    engine::Runtime runtime;
};

TEST_F(SequenceTest, PlacementInsertAtTimeAndCallbackOrderInOneLongFrame) {
    Lines log;
    float a = 0, b = 0, c = 0, d = 0;
    Sequence s = Sequence::Create();
    // Append places at the current end, Join at the start of the tween appended last, Insert at an
    // absolute time. The joined and inserted tweens end before 1 s, so the length is 0.5 + 0.5
    // plus the 0.5 interval.
    s.Append(Logged(log, a, "a", 0.5))          // [0, 0.5]
        .Append(Logged(log, b, "b", 0.5))       // [0.5, 1]
        .Join(Logged(log, c, "c", 0.25))        // [0.5, 0.75]
        .Insert(0.2, Logged(log, d, "d", 0.1))  // [0.2, 0.3]
        .InsertCallback(0.6, [&] { log.push_back("at 0.6"); })
        .AppendInterval(0.5)  // ends at 1.5
        .AppendCallback([&] { log.push_back("at 1.5"); })
        .OnStart([&] { log.push_back("seq start"); })
        .OnComplete([&] { log.push_back("seq complete"); });
    EXPECT_DOUBLE_EQ(s.Duration(), 1.5);
    runtime.Step(0.1);
    runtime.Step(5.0);  // everything inside one frame, still in time order
    // At 0.5 s, a completes before b starts, and b starts before c because it was placed first.
    // The callback at 0.6 falls between c's start and its end at 0.75.
    EXPECT_EQ(log, (Lines{"seq start", "a start", "d start", "d complete", "a complete", "b start", "c start",
                          "at 0.6", "c complete", "b complete", "at 1.5", "seq complete"}));
    EXPECT_FLOAT_EQ(a + b + c + d, 4.0f);
    EXPECT_FALSE(s.IsActive());
}

// The second tween has to read 10 when it starts at 1 s, so half way through it gives 10 + (4 -
// 10) * 0.5 = 7. Had it read x at creation, that sample would be 2.
TEST_F(SequenceTest, ChildrenReadStartValuesWhenTheirTurnComes) {
    Lines log;
    float x = 0.0f;
    Sequence s = Sequence::Create();
    s.Append(Logged(log, x, "up", 1.0, 10.0f)).Append(Logged(log, x, "down", 1.0, 4.0f));
    std::vector<float> seen;
    runtime.Step(0.5);
    for (int i = 0; i < 4; ++i) {
        runtime.Step(0.5);
        seen.push_back(x);
    }
    EXPECT_EQ(seen, (std::vector<float>{5, 10, 7, 4}));
}

TEST_F(SequenceTest, SequenceEaseMapsTheWholeTimeline) {
    Lines log;
    float x = 0.0f;
    Sequence s = Sequence::Create();
    // The child is linear, so the sequence's ease alone bends the result: half the timeline maps
    // to 0.5 * 0.5 = 0.25, which puts x at 2.5.
    s.Append(Logged(log, x, "x", 1.0, 10.0f)).SetEase(Ease::InQuad);
    runtime.Step(0.5);
    runtime.Step(0.5);
    EXPECT_FLOAT_EQ(x, 2.5f);
}

TEST_F(SequenceTest, RestartAndYoyoLoopsReplayChildren) {
    struct Case {
        LoopType type;
        // a then b, after each 0.5 s frame: a restart shows both start values at the loop's start; a
        // backward pass runs b back first.
        std::vector<float> values;
        int aStarts;
    };
    const Case cases[] = {
        {LoopType::Restart, {1, 0, 0, 0, 1, 0}, 2},
        {LoopType::Yoyo, {1, 0, 1, 1, 1, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        engine::Runtime local;
        Lines log;
        float a = 0.0f;
        float b = 0.0f;
        Sequence s = Sequence::Create(local);
        s.Append(Logged(log, a, "a", 0.5)).Append(Logged(log, b, "b", 0.5)).SetLoops(2, c.type);
        // Starts the clock, so the three samples below fall at 0.5, 1.0 and 1.5 s of a timeline
        // whose pass lasts 1 s.
        local.Step(0.5);
        std::vector<float> seen;
        for (int i = 0; i < 3; ++i) {
            local.Step(0.5);
            seen.push_back(a);
            seen.push_back(b);
        }
        EXPECT_EQ(seen, c.values);
        EXPECT_EQ(std::count(log.begin(), log.end(), "a start"), c.aStarts);
    }
}

// Killed right after its start, the sequence still jumps to its end and runs the callbacks it had
// not reached, in timeline order, before its kill callback. The second kill adds nothing to the
// log.
TEST_F(SequenceTest, KillCompleteRunsEveryCallbackOnce) {
    Lines log;
    float a = 0.0f;
    Sequence s = Sequence::Create();
    s.Append(Logged(log, a, "a", 1.0)).AppendCallback([&] { log.push_back("end"); });
    s.OnKill([&] { log.push_back("seq kill"); });
    runtime.Step(0.1);
    s.Kill(true);
    s.Kill(true);
    EXPECT_EQ(log, (Lines{"a start", "a complete", "end", "seq kill"}));
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_EQ(runtime.Service<engine::TweenRunner>().activeCount(), 0u);
}

TEST_F(SequenceTest, NestedTweensFollowTheirSequence) {
    Lines log;
    float a = 0.0f;
    Tween child = Logged(log, a, "a", 1.0);
    Sequence s = Sequence::Create();
    s.Append(child);
    child.Pause();  // ignored (logged): the sequence drives it
    // A step of zero length starts the sequence, so the next half second counts in full.
    runtime.Step(0.0);
    runtime.Step(0.5);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_TRUE(child.IsPlaying());
    s.Pause();
    EXPECT_FALSE(child.IsPlaying());
    s.Kill();
    EXPECT_FALSE(child.IsActive());
}

// Both tweens run side by side from 0. Losing the card half way must neither stop the other tween
// nor keep the sequence from completing at 1 s.
TEST_F(SequenceTest, ATargetDestroyedInsideASequenceStopsOnlyItsTween) {
    engine::GameObject* card = runtime.scene().CreateGameObject("card");
    Lines log;
    float other = 0.0f;
    Sequence s = Sequence::Create();
    s.Insert(0.0, engine::TweenLocalMoveX(*card->transform(), 10.0f, 1.0).SetEase(Ease::Linear))
        .Insert(0.0, Logged(log, other, "other", 1.0))
        .OnComplete([&] { log.push_back("seq complete"); });
    runtime.Step(0.0);
    runtime.Step(0.5);
    engine::DestroyImmediate(card);
    runtime.Step(0.5);
    EXPECT_EQ(log, (Lines{"other start", "other complete", "seq complete"}));
    EXPECT_FLOAT_EQ(other, 1.0f);
}

TEST_F(SequenceTest, DestroyingTheSequenceTargetKillsItAndItsChildren) {
    engine::GameObject* panel = runtime.scene().CreateGameObject("panel");
    Lines log;
    float a = 0.0f;
    Tween child = Logged(log, a, "a", 1.0).OnKill([&] { log.push_back("a kill"); });
    Sequence s = Sequence::Create();
    s.Append(child).SetTarget(panel).OnKill([&] { log.push_back("seq kill"); });
    runtime.Step(0.0);
    engine::DestroyImmediate(panel);
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(child.IsActive());
    // The kill takes effect inside DestroyImmediate, with no step in between, and reaches the
    // sequence before its child. Nothing completes on the way.
    EXPECT_EQ(log, (Lines{"a start", "seq kill", "a kill"}));
}

TEST_F(SequenceTest, EmptySequenceCompletesInItsFirstPhase) {
    int completed = 0;
    Sequence s = Sequence::Create();
    s.OnComplete([&] { ++completed; });
    runtime.Step(0.1);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(s.IsActive());
}

}  // namespace
