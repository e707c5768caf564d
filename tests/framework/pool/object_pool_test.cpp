/*
 * Checks how ObjectPool copies a template, hands the copies out and takes them back. A pool is
 * built from a template, a growth step, a holder transform and a bound. A Pop that finds no idle
 * copy grows the pool by the step, and returned copies wait inactive under the holder. Objects
 * that are destroyed disappear after a runtime step, so tests step before they count what is left.
 */
#include "framework/pool/object_pool.h"

#include <gtest/gtest.h>

#include "pool_fixture.h"

namespace {

using pooltest::PooledThing;
using pooltest::PoolTest;

TEST_F(PoolTest, AGrowingPoolMakesExactlyOneCopyForTheFirstPop) {
    PooledThing* templ = MakeTemplate("label", 1, 0);
    engine::GameObject* holder = runtime.scene().CreateGameObject("holder");
    ObjectPool<IPoolObject> pool(templ->gameObject(), 1, holder->transform(), 0);
    EXPECT_EQ(pool.Count(), 0);

    IPoolObject* item = pool.Pop();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(pool.Count(), 1);
    EXPECT_EQ(pool.UsingCount(), 1);
    PooledThing* thing = Thing(item);
    EXPECT_EQ(thing->gameObject()->name(), "label(Clone)");
    EXPECT_EQ(thing->spawns, 1);
    EXPECT_FALSE(thing->activeAtSpawn);  // OnSpawn comes before the activation
    EXPECT_TRUE(thing->gameObject()->activeSelf());
}

TEST_F(PoolTest, ABoundedPoolStopsAtItsBound) {
    PooledThing* templ = MakeTemplate("cloud", 2, 3);
    engine::GameObject* holder = runtime.scene().CreateGameObject("holder");
    ObjectPool<IPoolObject> pool(templ->gameObject(), 2, holder->transform(), 3);
    // The request for 5 is cut to the bound of 3. The loop uses up those three, and the fourth Pop
    // gives null instead of growing by the step of 2.
    pool.Alloc(5);
    EXPECT_EQ(pool.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(pool.Pop(), nullptr);
    }
    EXPECT_EQ(pool.Pop(), nullptr);
    EXPECT_EQ(pool.Count(), 3);

    // Both negative numbers become 0. With a step of 0, Pop cannot make a copy, but a bound of 0
    // sets no limit, so Alloc(4) makes all four.
    ObjectPool<IPoolObject> fixed(templ->gameObject(), -4, holder->transform(), -1);  // no growth, no bound
    EXPECT_EQ(fixed.increaseCount(), 0);
    EXPECT_EQ(fixed.maxCount(), 0);
    EXPECT_EQ(fixed.Pop(), nullptr);
    fixed.Alloc(4);
    EXPECT_EQ(fixed.Count(), 4);
}

TEST_F(PoolTest, AReturnedObjectIsResetAndASecondPushIsRefused) {
    PooledThing* templ = MakeTemplate("label", 1, 0);
    // An uneven scale on the template tells a reset to the template's scale apart from a reset to
    // 1.
    templ->transform()->SetLocalScale(glm::vec3(2.0f, 3.0f, 1.0f));
    engine::GameObject* holder = runtime.scene().CreateGameObject("holder");
    engine::GameObject* elsewhere = runtime.scene().CreateGameObject("canvas");
    ObjectPool<IPoolObject> pool(templ->gameObject(), 1, holder->transform(), 0);

    IPoolObject* item = pool.Pop();
    engine::Transform* t = Thing(item)->transform();
    // Parent, position, rotation and scale are all changed while the object is out, so each reset
    // checked after the Push has something to undo.
    t->SetParent(elsewhere->transform(), false);
    t->SetLocalPosition({10.0f, 20.0f, 0.0f});
    t->SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
    t->SetLocalScale(glm::vec3(0.5f));

    EXPECT_TRUE(pool.Push(item));
    EXPECT_FALSE(Thing(item)->gameObject()->activeSelf());
    EXPECT_EQ(t->parent(), holder->transform());
    EXPECT_EQ(t->localPosition(), glm::vec3(0.0f));
    // glm::quat takes w first, so this is the identity rotation.
    EXPECT_EQ(t->localRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(t->localScale(), glm::vec3(2.0f, 3.0f, 1.0f));
    EXPECT_EQ(Thing(item)->unspawns, 1);

    EXPECT_FALSE(pool.Push(item));
    EXPECT_FALSE(pool.Push(nullptr));
    // The refused pushes did not run OnUnspawn again.
    EXPECT_EQ(Thing(item)->unspawns, 1);
    EXPECT_EQ(pool.IdleCount(), 1);
    EXPECT_EQ(pool.Pop(), item);  // the same copy comes out again
}

TEST_F(PoolTest, PushAllTakesEverythingBackLastFirst) {
    PooledThing* templ = MakeTemplate("label", 1, 0);
    engine::GameObject* holder = runtime.scene().CreateGameObject("holder");
    ObjectPool<IPoolObject> pool(templ->gameObject(), 1, holder->transform(), 0);
    IPoolObject* a = pool.Pop();
    IPoolObject* b = pool.Pop();
    std::vector<IPoolObject*> order;
    pool.PushAll([&](IPoolObject& item) { order.push_back(&item); });
    // a was popped before b, so b is taken back first. The callback sees each object once.
    EXPECT_EQ(order, (std::vector<IPoolObject*>{b, a}));
    EXPECT_EQ(pool.IdleCount(), 2);
    EXPECT_EQ(pool.UsingCount(), 0);
}

TEST_F(PoolTest, CopiesWithoutTheComponentAreRefusedAndDestroyedCopiesForgotten) {
    engine::GameObject* bare = runtime.scene().CreateGameObject("bare");
    engine::GameObject* holder = runtime.scene().CreateGameObject("holder");
    ObjectPool<IPoolObject> pool(bare, 1, holder->transform(), 0);
    EXPECT_EQ(pool.Pop(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error,
                             "ObjectPool<IPoolObject> : Alloc() : T is null! T = IPoolObject"));
    // The refused copy is destroyed, and the step lets that take effect before the children are
    // counted.
    runtime.Step(0.1);
    EXPECT_EQ(holder->childCount(), 0u);

    PooledThing* templ = MakeTemplate("label", 1, 0);
    ObjectPool<IPoolObject> pool2(templ->gameObject(), 1, holder->transform(), 0);
    IPoolObject* item = pool2.Pop();
    // The copy is destroyed behind the pool's back while it is handed out. After the step the pool
    // no longer counts it, and the next Pop makes a new one.
    engine::Destroy(Thing(item)->gameObject());
    runtime.Step(0.1);
    EXPECT_EQ(pool2.Count(), 0);
    EXPECT_NE(pool2.Pop(), nullptr);

    pool2.Clear(true);
    runtime.Step(0.1);
    EXPECT_EQ(pool2.Count(), 0);
    EXPECT_FALSE(pool2.IsAlive());  // the holder went with it
}

}  // namespace
