/*
 * Exercises the loading paths of ResourceManager against the fixture's files: plain, whole-folder,
 * asynchronous and grouped loads. Results are judged by pointer identity, because an equal pointer
 * shows that the cache answered, and by gReads, cachedCount() and loadingCount(), which show what
 * happened behind the call. Plain loads answer inside the call. An uncached asynchronous load of
 * an existing file needs the runtime stepped before its callback comes, so those tests check the
 * state before, during and after the frames.
 */
#include "framework/resource/resource_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/resources/basic_assets.h"
#include "engine/resources/prefab.h"
#include "engine/resources/sprite_atlas.h"
#include "framework/resource/asset_bundle_manager.h"
#include "resource_fixture.h"

namespace {

using resourcetest::Counted;
using resourcetest::gReads;
using resourcetest::ResourceTest;

TEST_F(ResourceTest, APathIsReadOnceAndServedFromTheCacheAfterwards) {
    ResourceManager* manager = ResourceManager::Instance();
    auto first = manager->Load<Counted>("Data/notes");
    ASSERT_NE(first, nullptr);
    // "hello notes" has 11 characters, so a size of 11 shows the whole file was read.
    EXPECT_EQ(first->size, std::string("hello notes").size());
    EXPECT_EQ(manager->Load<Counted>("Data/notes"), first);
    EXPECT_EQ(gReads, 1);

    // With an extension: read from the path without it, cached under the path as given.
    manager->Clear();
    auto withExtension = manager->Load<Counted>("Data/notes.txt");
    ASSERT_NE(withExtension, nullptr);
    EXPECT_EQ(manager->Load<Counted>("Data/notes.txt"), withExtension);
    EXPECT_EQ(manager->cachedCount(), 1u);

    // Only the file name loses its extension: a folder whose name has the extension text keeps it.
    auto dotted = manager->Load<engine::TextAsset>("pack.txt/note.txt");
    ASSERT_NE(dotted, nullptr);
    EXPECT_EQ(dotted->text, "inside a dotted folder");
}

TEST_F(ResourceTest, MissingPathsGiveNothingQuietlyAndCacheNothing) {
    ResourceManager* manager = ResourceManager::Instance();
    AssetBundleManager::Instance();  // reads (and logs about) the fixture's bundle configuration
    // Everything logged up to here is dropped, so that the emptiness check at the end speaks of
    // the loads alone.
    log.Clear();
    // The last two paths contain the existing "Data/notes", once climbing out of the root and once
    // with a trailing slash. Neither may be resolved to that file.
    for (const char* path : {"", "Data/nothing", "../Data/notes", "Data/notes/"}) {
        EXPECT_EQ(manager->Load<Counted>(path), nullptr) << path;
    }
    EXPECT_EQ(manager->cachedCount(), 0u);
    // gtest evaluates the streamed message only when the check fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}

TEST_F(ResourceTest, APathHoldsOneKindOfAsset) {
    ResourceManager* manager = ResourceManager::Instance();
    auto atlas = manager->Load<engine::SpriteAtlas>("UI/Atlas/ui_main");
    ASSERT_NE(atlas, nullptr);
    // Asking for the cached atlas as another type gives null. The next line shows that the failed
    // request did not evict or replace the atlas.
    EXPECT_EQ(manager->Load<engine::TextAsset>("UI/Atlas/ui_main"), nullptr);
    EXPECT_EQ(manager->Load<engine::SpriteAtlas>("UI/Atlas/ui_main"), atlas);
}

TEST_F(ResourceTest, LoadAllTakesEveryAssetOfTheFolderThatLoadsAsTheType) {
    ResourceManager* manager = ResourceManager::Instance();
    auto texts = manager->LoadAll<engine::JsonAsset>("Data");
    ASSERT_EQ(texts.size(), 1u);  // notes.txt is no JSON
    EXPECT_EQ(texts[0]->json["rows"].size(), 3u);
    // What LoadAll loaded is in the cache under the path without extension, so a single load
    // returns the very same object.
    EXPECT_EQ(manager->Load<engine::JsonAsset>("Data/table"), texts[0]);
}

TEST_F(ResourceTest, AsyncLoadsFinishOnceDoneAndShareOneRead) {
    ResourceManager* manager = ResourceManager::Instance();
    std::vector<float> progress;
    std::vector<std::shared_ptr<Counted>> finished;
    std::vector<std::shared_ptr<engine::TextAsset>> otherKind;
    int otherCalls = 0;
    manager->LoadAsync<Counted>(
        "Data/table.json", [&](std::shared_ptr<Counted> asset) { finished.push_back(asset); },
        [&](float p) { progress.push_back(p); });
    manager->LoadAsync<Counted>("Data/table.json",
                                [&](std::shared_ptr<Counted> asset) { finished.push_back(asset); });
    // Joins a path that is already loading as Counted. The callback still has to come, with null,
    // so a caller waiting for it is not left hanging.
    manager->LoadAsync<engine::TextAsset>("Data/table.json", [&](std::shared_ptr<engine::TextAsset> asset) {
        ++otherCalls;
        otherKind.push_back(asset);
    });
    EXPECT_TRUE(finished.empty());  // never inside the call for an uncached asset
    // Three requests for one path count as a single running load.
    EXPECT_EQ(manager->loadingCount(), 1u);

    ASSERT_TRUE(StepUntil([&] { return finished.size() == 2; }));
    EXPECT_EQ(gReads, 1);
    ASSERT_NE(finished[0], nullptr);
    EXPECT_EQ(finished[0], finished[1]);
    EXPECT_EQ(otherCalls, 1);
    EXPECT_EQ(otherKind[0], nullptr);  // the path is loading as another kind
    ASSERT_FALSE(progress.empty());
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    // Equal neighbours pass is_sorted, so progress may stand still between frames but must not go
    // back.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(manager->loadingCount(), 0u);
    EXPECT_EQ(manager->Load<Counted>("Data/table.json"), finished[0]);

    // Cached now: progress 1 and the asset, inside the call.
    std::vector<float> cachedProgress;
    std::shared_ptr<Counted> cached;
    manager->LoadAsync<Counted>(
        "Data/table.json", [&](std::shared_ptr<Counted> asset) { cached = asset; },
        [&](float p) { cachedProgress.push_back(p); });
    EXPECT_EQ(cached, finished[0]);
    EXPECT_EQ(cachedProgress, std::vector<float>{1.0f});
}

TEST_F(ResourceTest, AsyncLoadsOfNothingFinishAtOnceWithNothing) {
    ResourceManager* manager = ResourceManager::Instance();
    for (const char* path : {"", "Data/nothing"}) {
        int calls = 0;
        // Starts as a real object, so that a null afterwards can only have come from the callback.
        std::shared_ptr<Counted> got = std::make_shared<Counted>();
        manager->LoadAsync<Counted>(path, [&](std::shared_ptr<Counted> asset) {
            ++calls;
            got = asset;
        });
        // No frame has been stepped, so the callback must have run inside LoadAsync.
        EXPECT_EQ(calls, 1) << path;
        EXPECT_EQ(got, nullptr) << path;
    }
    EXPECT_EQ(manager->loadingCount(), 0u);
}

TEST_F(ResourceTest, ClearAbandonsRunningLoads) {
    ResourceManager* manager = ResourceManager::Instance();
    int calls = 0;
    manager->LoadAsync<Counted>("Data/notes", [&](std::shared_ptr<Counted>) { ++calls; });
    manager->Clear();
    EXPECT_EQ(manager->loadingCount(), 0u);
    // 30 frames of 1/60 s are half a second, in which a load that survived Clear() could still
    // deliver its asset or fill the cache.
    for (int i = 0; i < 30; ++i) {
        runtime.Step(1.0 / 60.0);
    }
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(manager->cachedCount(), 0u);
}

TEST_F(ResourceTest, MultiLoadsFinishOnceAndAnEmptySetAtOnce) {
    ResourceManager* manager = ResourceManager::Instance();
    int allCalls = 0;
    std::vector<float> totals;
    // With no paths there is nothing to wait for: the finish callback runs inside the call, and
    // the total progress is 1 rather than a division by zero paths.
    auto empty = manager->LoadMultiAsync<Counted>(
        {}, [&] { ++allCalls; }, [&](float p) { totals.push_back(p); });
    EXPECT_EQ(allCalls, 1);
    EXPECT_TRUE(empty->isAllFinish());
    EXPECT_FLOAT_EQ(empty->totalProgress(), 1.0f);
    EXPECT_EQ(totals, std::vector<float>{1.0f});

    allCalls = 0;
    totals.clear();
    std::map<std::string, std::shared_ptr<Counted>> got;
    std::map<std::string, std::function<void(std::shared_ptr<Counted>)>> paths;
    for (const char* path : {"Data/notes", "Data/table", "Data/nothing"}) {
        // path is captured by value because the loop variable changes; got by reference because it
        // collects the results of all three callbacks.
        paths[path] = [&got, path](std::shared_ptr<Counted> asset) { got[path] = asset; };
    }
    auto loader = manager->LoadMultiAsync<Counted>(
        paths, [&] { ++allCalls; }, [&](float p) { totals.push_back(p); });
    // One of the three paths does not exist, yet the set as a whole must not finish inside the
    // call.
    EXPECT_EQ(allCalls, 0);
    ASSERT_TRUE(StepUntil([&] { return loader->isAllFinish(); }));
    EXPECT_EQ(allCalls, 1);
    // The size is checked before the lookups below, since operator[] would itself add a missing
    // key. Three entries mean the absent file was reported too, with null.
    ASSERT_EQ(got.size(), 3u);
    EXPECT_NE(got["Data/notes"], nullptr);
    EXPECT_NE(got["Data/table"], nullptr);
    EXPECT_EQ(got["Data/nothing"], nullptr);
    EXPECT_TRUE(std::is_sorted(totals.begin(), totals.end()));
    EXPECT_FLOAT_EQ(totals.back(), 1.0f);
    // More frames after the finish, to catch a loader that keeps reporting its end.
    for (int i = 0; i < 5; ++i) {
        runtime.Step(1.0 / 60.0);
    }
    EXPECT_EQ(allCalls, 1);
}

TEST_F(ResourceTest, TheManagerIsKeptAcrossSceneLoadsAndHidden) {
    ResourceManager* manager = ResourceManager::Instance();
    EXPECT_TRUE(manager->gameObject()->dontDestroyOnLoad());
    runtime.scene().DestroyNonPersistentRoots();
    // Looks without creating: Instance() could make a new manager and hide the loss of the old
    // one.
    EXPECT_EQ(ResourceManager::InstanceNotAutoCreate(), manager);
}

}  // namespace
