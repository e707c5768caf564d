/*
 * Checks which objects CSObjectPool takes back and how ListPool recycles vectors. Idle objects
 * come out last in, first out, and the callbacks run for accepted operations, not for refused
 * ones. A ListPool lease returns its list when it goes out of scope.
 */
#include "framework/pool/cs_object_pool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/pool/list_pool.h"
#include "tests/framework/support/debuger_capture.h"

namespace {

struct Record {
    int value = 0;
};

TEST(CSObjectPool, ReusesObjectsAndRefusesEveryRepeatedPush) {
    testing_support::DebugerCapture log;
    int pops = 0;
    int pushes = 0;
    CSObjectPool<Record> pool([&](Record&) { ++pops; },
                              [&](Record& r) {
                                  ++pushes;
                                  r.value = 0;
                              });
    Record* a = pool.Pop();
    Record* b = pool.Pop();
    ASSERT_NE(a, b);
    a->value = 7;
    pool.Push(a);
    EXPECT_EQ(a->value, 0);
    pool.Push(a);  // the top again
    pool.Push(b);
    pool.Push(a);  // below the top now: handing it out twice would share it between two users
    EXPECT_EQ(log.Count("CSObjectPool error. Trying to push object that is already in the pool, obj = "), 2);
    // Of the four pushes so far, the first push of a and the push of b are accepted, so the
    // callback ran twice.
    EXPECT_EQ(pushes, 2);
    EXPECT_EQ(pool.countInPool(), 2u);

    Record stranger;
    pool.Push(&stranger);
    pool.Push(nullptr);
    EXPECT_TRUE(log.Contains("object that this pool did not make"));
    EXPECT_EQ(pool.countInPool(), 2u);

    EXPECT_EQ(pool.Pop(), b);
    EXPECT_EQ(pool.Pop(), a);
    EXPECT_EQ(pool.countAll(), 2u);
    // Two pops made new objects and two reused them. The pop callback ran for all four, while
    // countAll stays at 2.
    EXPECT_EQ(pops, 4);
}

TEST(ListPool, HandsBackPushedListsEmpty) {
    std::vector<int>* list = ListPool<int>::Pop();
    ASSERT_TRUE(list->empty());
    list->assign({1, 2, 3});
    ListPool<int>::Push(list);
    std::vector<int>* again = ListPool<int>::Pop();
    EXPECT_EQ(again, list);
    EXPECT_TRUE(again->empty());
    // The list comes back empty but keeps its storage, which saves the next user an allocation.
    EXPECT_GE(again->capacity(), 3u);
    ListPool<int>::Push(again);

    std::vector<std::string>* seen = nullptr;
    {
        ListPool<std::string>::Lease lease;
        lease->push_back("x");
        seen = lease.get();
    }
    EXPECT_EQ(ListPool<std::string>::Pop(), seen);
    ListPool<std::string>::Push(seen);
}

}  // namespace
