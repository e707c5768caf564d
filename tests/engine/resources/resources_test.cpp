/*
 * Tests how assets are named, listed, loaded, cached and aborted through the engine's Resources
 * service. The fixture supplies a runtime, that service and a captured log, so a refusal is
 * checked twice: by the null result and by the line it leaves. Synchronous loads return their
 * asset directly. An uncached asynchronous load calls back only while frames are stepped, so those
 * tests pump the runtime until their requests report done. The callbacks write into locals of the
 * test by reference, so a test has to finish or abort its loads before those locals go.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/resources/asset_path.h"
#include "engine/resources/basic_assets.h"
#include "engine/resources/resources.h"
#include "resources_fixture.h"

namespace {

using enginetest::ResourcesTest;

// Steps frames until `done` or about five seconds of waiting, so a broken load fails instead of hanging.
template <class Done>
bool StepUntil(engine::Runtime& runtime, Done done) {
    // The condition is tested before each step, so one that already holds runs no frame. The sleep
    // lets real time pass, which stepping with a made-up delta does not, so work off this thread
    // can finish.
    for (int i = 0; i < 5000 && !done(); ++i) {
        runtime.Step(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asked once more because the last step may have met the condition; the result tells success
    // from running out of tries.
    return done();
}

// An asset type whose loader counts how often it decodes a file.
struct Counted {
    std::size_t size = 0;
};
// Atomic because a decoder may run on another thread while the test reads the count.
std::atomic<int> gDecodes{0};

// Call this before the first load of Counted, since a type without a loader gives null. It also
// zeroes the count, which is global and would otherwise carry over from an earlier test.
void RegisterCounted(engine::Resources& res) {
    gDecodes = 0;
    res.RegisterLoader(engine::AssetLoader<Counted>::Decoding("Counted", {}, [](const engine::AssetFile& f) {
        ++gDecodes;
        return std::make_shared<Counted>(Counted{f.bytes.size()});
    }));
}

TEST(AssetPath, NamesAndKinds) {
    struct Case {
        const char* file;
        const char* path;
        const char* kind;
    };
    // The compound suffix goes as a whole: Panel_Game.prefab.json becomes Panel_Game of kind
    // prefab, while economic.json loses just .json. Upper-case .WAV still counts as audio, and a
    // shader source keeps its extension as part of its name. The dot in the folder v1.2 and the
    // leading dot of .hidden do not start an extension.
    for (const Case& c :
         {Case{"UI/Prefabs/Panel_Game.prefab.json", "UI/Prefabs/Panel_Game", "prefab"},
          Case{"Config/economic.json", "Config/economic", "json"},
          Case{"UI/Atlas/ui_main.atlas.json", "UI/Atlas/ui_main", "atlas"},
          Case{"Audios/shoot/fire1.WAV", "Audios/shoot/fire1", "audio"},
          Case{"Shaders/UI/Default.frag", "Shaders/UI/Default.frag", "shader_source"},
          Case{"v1.2/pic.png", "v1.2/pic", "texture"}, Case{"Data/blob", "Data/blob", "bytes"},
          Case{"Data/.hidden", "Data/.hidden", "bytes"}}) {
        EXPECT_EQ(engine::LogicalAssetPath(c.file), c.path) << c.file;
        EXPECT_EQ(engine::AssetKindOf(c.file), c.kind) << c.file;
    }
    // Only the trailing extension goes, whatever else the path contains.
    EXPECT_EQ(engine::StripAssetExtension("UI/a.png/明信片插画1.png"), "UI/a.png/明信片插画1");
    EXPECT_EQ(engine::StripAssetExtension("UI/Textures/pic"), "UI/Textures/pic");
}

// The manifest file and a fresh scan of the folder must give the same JSON text, so the order of
// entries has to agree as well as their content.
TEST_F(ResourcesTest, TheBuiltManifestListsTheFixturesLikeAScan) {
    std::ifstream in(FW_FIXTURES_MANIFEST);
    std::stringstream text;
    text << in.rdbuf();
    const auto built = engine::AssetManifest::Parse(text.str(), "fixtures");
    ASSERT_TRUE(built.has_value());
    // Cleared so that the duplicate counted below is the one the scan itself reports.
    log.Clear();
    const engine::AssetManifest scanned = engine::AssetManifest::Scan(FW_FIXTURES_DIR);
    EXPECT_EQ(built->ToJson(), scanned.ToJson());
    // Two files for "Dup/thing": logged, and the JSON file (its kind ranks first) is kept.
    EXPECT_EQ(Logged("'Dup/thing' is both 'Dup/thing.json' and 'Dup/thing.txt'"), 1);
    ASSERT_NE(scanned.Find("Dup/thing"), nullptr);
    EXPECT_EQ(scanned.Find("Dup/thing")->file, "Dup/thing.json");
    EXPECT_EQ(scanned.Find("UI/Atlas/ui_main")->kind, "atlas");
    EXPECT_EQ(scanned.List("Prefabs").size(), 5u);
}

TEST_F(ResourcesTest, ManifestEntriesThatLeaveTheFolderAreRefused) {
    const auto manifest = engine::AssetManifest::Parse(
        R"({"format":"asset-manifest/1","assets":[{"path":"evil","file":"../../etc/passwd"},)"
        R"({"path":"/abs","file":"abs.txt"},{"path":"ok","file":"ok.txt"},{"path":"ok","file":"ok.json"},7]})",
        "test");
    // Bad entries are dropped one by one and the rest is kept. The two unsafe ones are the file
    // that climbs out through ".." and the absolute path "/abs"; the bare 7 is the malformed one.
    // Of the two entries for "ok" the first stays, hence kind text, whereas a scan decides such a
    // clash by kind.
    ASSERT_TRUE(manifest.has_value());
    EXPECT_EQ(manifest->size(), 1u);
    EXPECT_EQ(manifest->Find("ok")->kind, "text");
    EXPECT_EQ(Logged("refused: unsafe path"), 2);
    EXPECT_EQ(Logged("skipped a malformed entry"), 1);
    // A top level of the wrong shape fails the whole parse instead of giving an empty manifest.
    EXPECT_FALSE(engine::AssetManifest::Parse("[1,2]", "list").has_value());
}

TEST_F(ResourcesTest, PathsOutsideTheManifestAreRefusedWithALogLine) {
    // Paths are looked up as written, not normalised: "Config/../Config/economic" would lead back
    // to a real asset and is still refused, as is the name with its extension left on.
    for (const char* path :
         {"../fixtures/Config/economic", "/etc/passwd", "Config\\economic", "./Config/economic",
          "Config/../Config/economic", "Config/economic.json", "", "Nope"}) {
        // Cleared for each path. The three calls below leave exactly two lines between them, so at
        // least one of them answers without logging.
        log.Clear();
        EXPECT_EQ(res().Load<engine::TextAsset>(path), nullptr) << path;
        EXPECT_FALSE(res().ReadBytes(path).has_value()) << path;
        EXPECT_FALSE(res().Exists(path)) << path;
        EXPECT_EQ(log.Lines().size(), 2u) << path;
        EXPECT_EQ(Logged("RES: "), 2) << path;
    }
}

TEST_F(ResourcesTest, SynchronousLoadsOfBytesTextAndJson) {
    const auto text = res().Load<engine::TextAsset>("Text/greeting");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "hello 世界\n");  // the byte-order mark is gone
    const auto bytes = res().Load<engine::BinaryAsset>("Data/blob");
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(bytes->bytes, (std::vector<std::uint8_t>{0, 1, 2, 255, 254}));
    const auto json = res().Load<engine::JsonAsset>("Config/economic");
    ASSERT_NE(json, nullptr);
    EXPECT_EQ(json->json["rows"].size(), 3u);
    // Wrong kinds and bad data give null with a reason.
    EXPECT_EQ(res().Load<engine::JsonAsset>("Text/greeting"), nullptr);
    EXPECT_EQ(Logged("is a text file, which JsonAsset does not read"), 1);
    EXPECT_EQ(res().Load<engine::JsonAsset>("Broken/bad"), nullptr);
    EXPECT_EQ(Logged("'Broken/bad' is not valid JSON"), 1);
    EXPECT_EQ(res().Load<Counted>("Data/blob"), nullptr);  // no loader for the type
    EXPECT_EQ(Logged("no loader"), 1);
    // The same five entries that List("Prefabs") finds in the manifest.
    const auto all = res().LoadAll<engine::TextAsset>("Prefabs");
    EXPECT_EQ(all.size(), 5u);
}

// The cache key is path plus type. Equal pointers show that the second load returned the cached
// object, and the decode count shows that the file was not decoded again.
TEST_F(ResourcesTest, TheCacheReadsEachPathOncePerType) {
    RegisterCounted(res());
    const auto first = res().Load<Counted>("Config/economic");
    const auto second = res().Load<Counted>("Config/economic");
    EXPECT_EQ(first, second);
    EXPECT_EQ(gDecodes, 1);
    // The same path as another type is a separate asset.
    EXPECT_NE(res().Load<engine::TextAsset>("Config/economic"), nullptr);
    EXPECT_EQ(res().cachedCount(), 2u);
    // Unload takes only a path, so it drops both the Counted and the TextAsset entry: the count
    // goes from 2 to 0.
    res().Unload("Config/economic");
    EXPECT_EQ(res().cachedCount(), 0u);
    // The variable first still owns the old object, so a newly decoded one cannot land at the same
    // address and the comparison is reliable.
    EXPECT_NE(res().Load<Counted>("Config/economic"), first);
    EXPECT_EQ(gDecodes, 2);
    res().Clear();
    EXPECT_EQ(res().cachedCount(), 0u);
}

TEST_F(ResourcesTest, AsynchronousLoadReportsProgressAndCompletesOnTheMainThread) {
    RegisterCounted(res());
    const auto mainThread = std::this_thread::get_id();
    std::vector<float> progress;
    std::shared_ptr<Counted> loaded;
    int completions = 0;
    bool onMainThread = false;
    const auto request = res().LoadAsync<Counted>(
        "Config/economic",
        [&](std::shared_ptr<Counted> asset) {
            ++completions;
            loaded = std::move(asset);
            onMainThread = std::this_thread::get_id() == mainThread;
        },
        [&](float p) { progress.push_back(p); });
    // A second load of the same path joins the first: one read.
    int joined = 0;
    const auto second =
        res().LoadAsync<Counted>("Config/economic", [&](std::shared_ptr<Counted>) { ++joined; });
    EXPECT_EQ(completions, 0);  // never inside the call for an uncached asset
    ASSERT_TRUE(StepUntil(runtime, [&] { return request->isDone() && second->isDone(); }));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(joined, 1);
    EXPECT_TRUE(onMainThread);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(request->asset<Counted>(), loaded);
    // Asking a finished request for a type it did not load gives null, not a wrongly cast pointer.
    EXPECT_EQ(request->asset<engine::TextAsset>(), nullptr);
    EXPECT_EQ(gDecodes, 1);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    // Cached now: completes at once, inside the call, with the same asset.
    std::shared_ptr<Counted> again;
    res().LoadAsync<Counted>("Config/economic",
                             [&](std::shared_ptr<Counted> asset) { again = std::move(asset); });
    EXPECT_EQ(again, loaded);
    EXPECT_EQ(res().Load<Counted>("Config/economic"), loaded);
}

TEST_F(ResourcesTest, RefusedAsynchronousLoadsCompleteAtOnceWithNothing) {
    int completions = 0;
    // A null result adds 1 and a real asset would add 100, so a total of 1 means one call, with
    // null.
    const auto request = res().LoadAsync<engine::TextAsset>(
        "../escape", [&](std::shared_ptr<engine::TextAsset> a) { completions += a == nullptr ? 1 : 100; });
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(request->isDone());
    EXPECT_FALSE(request->succeeded());
    // A refused load still reports full progress, so a bar that waits for it can fill; succeeded()
    // is what tells the two endings apart.
    EXPECT_EQ(request->progress(), 1.0f);
}

TEST_F(ResourcesTest, GroupsFinishOnceWhenEveryLoadIsDoneAndEmptyGroupsAtOnce) {
    int emptyDone = 0;
    const auto empty = res().WhenAll({}, [&] { ++emptyDone; });
    EXPECT_EQ(emptyDone, 1);
    EXPECT_TRUE(empty->isDone());
    EXPECT_EQ(empty->progress(), 1.0f);

    // The two loads may finish in either order, so the test checks only that three entries exist
    // and that "all" comes last.
    std::vector<std::string> order;
    std::vector<float> total;
    auto a = res().LoadAsync<engine::TextAsset>(
        "Text/greeting", [&](std::shared_ptr<engine::TextAsset>) { order.push_back("a"); });
    auto b = res().LoadAsync<engine::JsonAsset>(
        "Config/economic", [&](std::shared_ptr<engine::JsonAsset>) { order.push_back("b"); });
    int allDone = 0;
    const auto group = res().WhenAll(
        {a, b},
        [&] {
            ++allDone;
            order.push_back("all");
        },
        [&](float p) { total.push_back(p); });
    ASSERT_TRUE(StepUntil(runtime, [&] { return group->isDone(); }));
    // An extra frame after the group is done, to expose a completion that fires twice.
    runtime.Step(0.1);
    EXPECT_EQ(allDone, 1);
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order.back(), "all");
    EXPECT_EQ(total.back(), 1.0f);
    EXPECT_TRUE(std::is_sorted(total.begin(), total.end()));
}

TEST_F(ResourcesTest, AbortedLoadsCallNothing) {
    int calls = 0;
    auto request = res().LoadAsync<engine::TextAsset>(
        "Text/greeting", [&](std::shared_ptr<engine::TextAsset>) { ++calls; }, [&](float) { ++calls; });
    request->Abort();
    auto other = res().LoadAsync<engine::BinaryAsset>("Data/blob",
                                                      [&](std::shared_ptr<engine::BinaryAsset>) { ++calls; });
    res().AbortAll();
    // Nothing should happen here. The frames and sleeps give a read that had already begun time to
    // finish, so a callback delivered in spite of the abort would be counted.
    for (int i = 0; i < 20; ++i) {
        runtime.Step(0.01);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(request->aborted());
    EXPECT_TRUE(other->aborted());
    EXPECT_EQ(res().loadsInFlight(), 0u);
}

TEST_F(ResourcesTest, AFolderWithoutAManifestIsListed) {
    // Set before the second runtime creates its Resources service, which takes its folder from
    // this global location.
    engine::SetAssetLocation({FW_FIXTURES_DIR, FW_FIXTURES_DIR "/no_manifest_here.json"});
    engine::Runtime other;
    auto& fresh = other.Service<engine::Resources>();
    EXPECT_EQ(Logged("no manifest at"), 1);
    EXPECT_NE(fresh.Load<engine::TextAsset>("Text/greeting"), nullptr);
    // A failed mount does not fall back to the earlier folder: the asset loaded one line above is
    // now refused, cached or not.
    EXPECT_FALSE(fresh.Mount({FW_FIXTURES_DIR "/missing_folder", {}}));
    EXPECT_EQ(fresh.Load<engine::TextAsset>("Text/greeting"), nullptr);
}

}  // namespace
