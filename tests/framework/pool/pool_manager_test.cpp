/*
 * Checks how PoolManager makes pools from prefab paths and routes objects back to them. The first
 * TakeOut or PreInitPool for a path makes its pool, with a holder below the manager and the sizes
 * read from the template. An object taken out carries a PoolContext that names its pool, and
 * ReturnToPool finds the way back through it. Bad templates give null and a log line.
 */
#include "framework/pool/pool_manager.h"

#include <gtest/gtest.h>

#include "pool_fixture.h"

namespace {

using pooltest::PooledThing;
using pooltest::PoolTest;

TEST_F(PoolTest, PoolsAreMadeFromTemplatePathsAndHandBackThroughTheContext) {
    PoolManager* pools = PoolManager::Instance();
    IPoolObject* first = pools->TakeOut("Prefabs/thing");
    ASSERT_NE(first, nullptr);
    PooledThing* thing = Thing(first);
    EXPECT_EQ(thing->gameObject()->name(), "thing(Clone)");
    EXPECT_TRUE(thing->gameObject()->activeSelf());
    engine::Transform* holder = thing->transform()->parent();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->gameObject()->name(), "pool_thing");
    EXPECT_EQ(holder->parent(), pools->transform());

    const PoolContext* context = first->poolContext();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->poolId, PoolId::OfPath("Prefabs/thing"));
    EXPECT_TRUE(first->ReturnToPool());
    // The flag is false once the object is back in its pool.
    EXPECT_FALSE(context->putback);
    EXPECT_FALSE(thing->gameObject()->activeSelf());
    EXPECT_EQ(thing->transform()->localScale(), glm::vec3(2.0f));  // the prefab root's scale
    EXPECT_FALSE(first->ReturnToPool());
    EXPECT_FALSE(pools->PutBack(first));
    EXPECT_FALSE(pools->PutBack(nullptr));
    // The return succeeded once and the later attempts were refused, so OnUnspawn ran a single
    // time.
    EXPECT_EQ(thing->unspawns, 1);
}

TEST_F(PoolTest, TheTemplateSetsGrowthBoundAndPreInitialisation) {
    PoolManager* pools = PoolManager::Instance();
    pools->PreInitPool("Prefabs/thing");
    PoolManager::Pool* pool = pools->GetPool(PoolManager::GeneratePoolId("Prefabs/thing"));
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->Count(), 2);  // PreInitCountInPool
    EXPECT_EQ(pool->increaseCount(), 1);
    EXPECT_EQ(pool->maxCount(), 3);
    pools->PreInitPool("Prefabs/thing");  // an existing pool is left alone
    EXPECT_EQ(pool->Count(), 2);

    // The two copies made in advance serve the first two calls, and the third grows the pool by 1
    // to its bound of 3.
    std::vector<IPoolObject*> out;
    for (int i = 0; i < 3; ++i) {
        out.push_back(pools->TakeOut("Prefabs/thing"));
        ASSERT_NE(out.back(), nullptr);
    }
    EXPECT_EQ(pools->TakeOut("Prefabs/thing"), nullptr);  // bound 3, all handed out
    EXPECT_TRUE(out[1]->ReturnToPool());
    // The object just returned is the only idle one and the pool is at its bound, so the same
    // pointer must come out.
    EXPECT_EQ(pools->TakeOut("Prefabs/thing"), out[1]);
}

TEST_F(PoolTest, PoolsAreKeyedByTheExactPath) {
    PoolManager* pools = PoolManager::Instance();
    IPoolObject* one = pools->TakeOut("Prefabs/thing");
    IPoolObject* twin = pools->TakeOut("Prefabs/twin");  // same content, another template
    ASSERT_NE(one, nullptr);
    ASSERT_NE(twin, nullptr);
    EXPECT_NE(pools->GetPool(PoolId::OfPath("Prefabs/thing")),
              pools->GetPool(PoolId::OfPath("Prefabs/twin")));
    // An object goes back only to the pool it came from.
    PoolContext* context = twin->poolContext();
    ASSERT_NE(context, nullptr);
    // The context now names a pool that exists, because one was taken from it, but that pool did
    // not make twin and refuses it.
    context->poolId = PoolId::OfPath("Prefabs/thing");
    EXPECT_FALSE(pools->PutBack(twin));
    // With the right id restored the return succeeds, so the refused attempt did not use up the
    // object's one return.
    context->poolId = PoolId::OfPath("Prefabs/twin");
    EXPECT_TRUE(pools->PutBack(twin));
}

TEST_F(PoolTest, BadTemplatesAreLoggedAndGiveNothing) {
    PoolManager* pools = PoolManager::Instance();
    EXPECT_EQ(pools->TakeOut("Prefabs/none"), nullptr);
    EXPECT_TRUE(log.Contains("PoolManager : CreateNewPool() : template is missing! path = Prefabs/none"));
    EXPECT_EQ(pools->TakeOut("Prefabs/plain"), nullptr);
    EXPECT_TRUE(log.Contains(
        "PoolManager : CreateNewPool() : the template has no IPoolObject component! path = Prefabs/plain"));
    EXPECT_EQ(pools->TakeOut(""), nullptr);
    EXPECT_TRUE(log.Contains("PoolManager : GeneratePoolId() : path is empty!"));
    // The step lets pending destruction finish, so a holder on its way out is not counted as left
    // behind.
    runtime.Step(0.1);
    EXPECT_EQ(pools->transform()->childCount(), 0u);  // no holder left behind
}

TEST_F(PoolTest, ClearDestroysTheCopiesAndKeepsTheHolders) {
    PoolManager* pools = PoolManager::Instance();
    // A handle is kept instead of a raw pointer because the object is about to be destroyed; Get()
    // then gives null and can still be checked.
    engine::Handle<engine::GameObject> copy = Thing(pools->TakeOut("Prefabs/thing"))->gameObject();
    pools->Clear();
    runtime.Step(0.1);
    EXPECT_EQ(copy.Get(), nullptr);
    // The pool itself is forgotten although its holder stays in the scene.
    EXPECT_EQ(pools->GetPool(PoolId::OfPath("Prefabs/thing")), nullptr);
    ASSERT_EQ(pools->transform()->childCount(), 1u);
    const engine::Transform* holder = pools->transform()->GetChild(0);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->childCount(), 0u);
}

}  // namespace
