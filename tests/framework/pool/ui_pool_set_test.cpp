/*
 * Checks UIPoolSet, which keeps pools for one owner, and UIPoolSetAgent, which prepares such a set
 * from a component. A set puts its holder below the owner and a holder for each pool below that; a
 * template is given as a scene object or as a resource path. Objects go back through their context
 * to the set that made them, so a return fails once that set is destroyed.
 */
#include "framework/pool/ui_pool_set.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/pool/ui_pool_set_agent.h"
#include "pool_fixture.h"

namespace {

using pooltest::PooledThing;
using pooltest::PoolTest;

TEST_F(PoolTest, ASetKeysItsPoolsByTemplateAndLivesUnderItsOwner) {
    engine::GameObject* window = runtime.scene().CreateGameObject("Panel_NumEff");
    UIPoolSet set(window->transform());
    engine::GameObject* holder = set.holder();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->name(), "[UIPoolSet]");
    EXPECT_EQ(holder->transform()->parent(), window->transform());

    PooledThing* money = MakeTemplate("money", 1, 0);
    PooledThing* rating = MakeTemplate("money", 1, 0);  // same name, another template
    IPoolObject* a = set.TakeOut(money->gameObject());
    IPoolObject* b = set.TakeOut(rating->gameObject());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(a->poolContext(), nullptr);
    ASSERT_NE(b->poolContext(), nullptr);
    // If pools were keyed by the template's name, both objects would share one pool and these ids
    // would be equal.
    EXPECT_NE(a->poolContext()->poolId, b->poolContext()->poolId);
    const UIPoolSet::Pool* moneyPool = set.GetPool(UIPoolSet::GeneratePoolId(money->gameObject()));
    ASSERT_NE(moneyPool, nullptr);
    EXPECT_EQ(moneyPool->Count(), 1);
    EXPECT_EQ(moneyPool->idleParent()->parent(), holder->transform());
    // TakeOut leaves the copy under its pool's holder; moving it elsewhere is up to the caller.
    EXPECT_EQ(Thing(a)->transform()->parent(), moneyPool->idleParent());

    IPoolObject* fromPath = set.TakeOut("Prefabs/thing");
    ASSERT_NE(fromPath, nullptr);
    EXPECT_EQ(set.TakeOut("Prefabs/none"), nullptr);

    EXPECT_TRUE(a->ReturnToPool());
    EXPECT_FALSE(a->ReturnToPool());
}

TEST_F(PoolTest, ASetTakesEverythingBackAndClearsItsHolders) {
    engine::GameObject* window = runtime.scene().CreateGameObject("window");
    UIPoolSet set(window->transform());
    PooledThing* label = MakeTemplate("label", 1, 0);
    IPoolObject* a = set.TakeOut(label->gameObject());
    IPoolObject* b = set.TakeOut(label->gameObject());
    // Both objects are still out here, and one call returns them without the caller naming them.
    set.PutBackAll();
    for (IPoolObject* object : {a, b}) {
        const PoolContext* context = object->poolContext();
        ASSERT_NE(context, nullptr);
        EXPECT_FALSE(context->putback);
        EXPECT_FALSE(Thing(object)->gameObject()->activeSelf());
    }
    const UIPoolSet::Pool* pool = set.GetPool(UIPoolSet::GeneratePoolId(label->gameObject()));
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->IdleCount(), 2);

    set.Clear();
    runtime.Step(0.1);
    // Clear leaves the set's own holder in place and empties what is below it.
    engine::GameObject* holder = set.holder();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->transform()->childCount(), 0u);  // copies and pool holders gone
}

TEST_F(PoolTest, NullTemplatesAndGoneSetsAreRefused) {
    // A set may have no owner: the second set in this test is made the same way and still hands
    // out an object.
    UIPoolSet set(nullptr);
    EXPECT_EQ(set.TakeOut(PoolTemplate()), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "UIPoolSet : GeneratePoolId() : obj == null!"));

    PooledThing* label = MakeTemplate("label", 1, 0);
    // Held by pointer so that the test can end the set's life while one of its objects is still
    // out.
    auto owned = std::make_unique<UIPoolSet>(nullptr);
    IPoolObject* out = owned->TakeOut(label->gameObject());
    ASSERT_NE(out, nullptr);
    owned.reset();
    EXPECT_FALSE(out->ReturnToPool());  // its set is gone

    engine::GameObject* plain = runtime.scene().CreateGameObject("plain");
    EXPECT_EQ(set.TakeOut(plain), nullptr);
    EXPECT_TRUE(log.Contains(
        "UIPoolSet : CreateNewPool() : the template has no IPoolObject component! template = plain"));
}

TEST_F(PoolTest, TheAgentPreparesItsTargetsPoolWhenCreated) {
    // The last argument, 3, is the pre-initialisation count that the agent's pool must reach
    // without a TakeOut.
    PooledThing* label = MakeTemplate("label", 1, 0, 3);
    engine::GameObject* owner = runtime.scene().CreateGameObject("widget");
    // The owner is inactive while the agent is added, so Awake waits until target is set. On an
    // active owner it would come before the assignment and find no target.
    owner->SetActive(false);
    auto* agent = owner->AddComponent<UIPoolSetAgent>();
    agent->target = label->gameObject();
    owner->SetActive(true);  // Awake
    UIPoolSet& set = agent->poolSet();
    engine::GameObject* holder = set.holder();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->transform()->parent(), owner->transform());
    const UIPoolSet::Pool* pool = set.GetPool(UIPoolSet::GeneratePoolId(label->gameObject()));
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->Count(), 3);
    // Asking again gives the same set, so the prepared pool is not lost to a new one.
    EXPECT_EQ(&agent->poolSet(), &set);
}

}  // namespace
