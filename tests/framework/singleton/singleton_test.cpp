#include "framework/singleton/singleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

std::atomic<int> gConstructed{0};

class Registry : public Singleton<Registry> {
public:
    Registry() { gConstructed.fetch_add(1); }
    int inits = 0;
    bool initDone = false;

protected:
    void OnInit() override {
        ++inits;
        // Another thread must not see the instance before this has finished.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        initDone = true;
    }
};

// OnInit asks for its own instance, as managers that wire themselves up do.
class SelfAware : public Singleton<SelfAware> {
public:
    SelfAware* seenInInit = nullptr;

protected:
    void OnInit() override { seenInInit = Instance(); }
};

TEST(Singleton, OneInstanceInitialisedOnceAcrossThreads) {
    EXPECT_EQ(Registry::InstanceNotAutoCreate(), nullptr);
    std::vector<Registry*> seen(8, nullptr);
    std::vector<char> initialised(8, 0);  // not vector<bool>: its bits share words across threads
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&, i] {
            seen[i] = Registry::Instance();
            initialised[i] = seen[i]->initDone;
        });
    }
    for (auto& t : threads) {
        t.join();
    }
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(seen[i], seen[0]);
        EXPECT_TRUE(initialised[i]);
    }
    EXPECT_EQ(gConstructed.load(), 1);
    EXPECT_EQ(seen[0]->inits, 1);
    seen[0]->Init();
    EXPECT_EQ(seen[0]->inits, 1);
    EXPECT_EQ(Registry::InstanceNotAutoCreate(), seen[0]);
}

TEST(Singleton, OnInitMayAskForItsOwnInstance) {
    SelfAware* instance = SelfAware::Instance();
    EXPECT_EQ(instance->seenInInit, instance);
}

}  // namespace
