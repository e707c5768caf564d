#include "framework/resource/asset_bundle_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources/basic_assets.h"
#include "framework/resource/resource_manager.h"
#include "resource_fixture.h"

namespace {

using resourcetest::ResourceTest;

TEST(AssetConfigTools, ParsesPathBundlePairsAndSkipsLinesThatAreNot) {
    testing_support::DebugerCapture log;
    const auto configs = AssetConfigTools::ParseConfig(
        "a/b|bundle1\r\n"
        "  c/d  |  bundle2  \n"
        "\n"
        "   \t\n"
        "e/f||bundle3\n"     // empty parts are dropped: still a pair
        "only_a_path\n"      // one part
        "g/h|\n"             // one part
        "|bundle4\n"         // one part
        "i/j|bundle5|extra"  // three parts
    );
    ASSERT_EQ(configs.size(), 3u);
    EXPECT_EQ(configs[0].pathInResources, "a/b");
    EXPECT_EQ(configs[0].bundleName, "bundle1");
    EXPECT_EQ(configs[1].pathInResources, "c/d");
    EXPECT_EQ(configs[1].bundleName, "bundle2");
    EXPECT_EQ(configs[2].pathInResources, "e/f");
    EXPECT_EQ(configs[2].bundleName, "bundle3");
    EXPECT_EQ(log.Count("AssetConfigTools : ParseConfig() : skipped line"), 4);
    EXPECT_TRUE(log.Contains("skipped line 6,"));
    EXPECT_TRUE(log.Contains("skipped line 9,"));
}

// A bundle that holds one asset.
class OneAssetBundle final : public AssetBundle {
public:
    OneAssetBundle(std::string name, std::shared_ptr<engine::TextAsset> asset)
        : mName(std::move(name)), mAsset(std::move(asset)) {}
    std::shared_ptr<void> LoadAsset(std::string_view assetName, std::type_index type) override {
        asked.emplace_back(assetName);
        return assetName == mName && type == typeid(engine::TextAsset) ? mAsset : nullptr;
    }
    std::vector<std::string> asked;

private:
    std::string mName;
    std::shared_ptr<engine::TextAsset> mAsset;
};

TEST_F(ResourceTest, TheBundleConfigurationIsReadOnceAndLoadedBundlesComeFirst) {
    AssetBundleManager* bundles = AssetBundleManager::Instance();
    // The fixture: three good lines, one repeat of a path (the first wins), and bad lines.
    ASSERT_EQ(bundles->configs().size(), 3u);
    ASSERT_NE(bundles->BundleNameOf("Data/notes"), nullptr);
    EXPECT_EQ(*bundles->BundleNameOf("Data/notes"), "text_bundle");
    EXPECT_EQ(*bundles->BundleNameOf("Prefabs/thing"), "prefabs_bundle");
    EXPECT_EQ(*bundles->BundleNameOf("Data/table"), "tables");
    EXPECT_EQ(bundles->BundleNameOf("Data/nothing"), nullptr);
    EXPECT_TRUE(log.Contains("the path Data/notes is configured twice"));
    EXPECT_TRUE(bundles->gameObject()->dontDestroyOnLoad());

    ResourceManager* manager = ResourceManager::Instance();
    // No bundle loaded: the packaged resource.
    auto packaged = manager->Load<engine::TextAsset>("Data/notes");
    ASSERT_NE(packaged, nullptr);
    EXPECT_EQ(packaged->text, "hello notes");

    auto fromBundle = std::make_shared<engine::TextAsset>(engine::TextAsset{"from the bundle"});
    auto bundle = std::make_shared<OneAssetBundle>("notes", fromBundle);
    bundles->AddAssetBundle("text_bundle", bundle);
    manager->Clear();
    EXPECT_EQ(manager->Load<engine::TextAsset>("Data/notes"), fromBundle);
    EXPECT_EQ(bundle->asked, std::vector<std::string>{"notes"});
    // A path configured for a bundle that does not have it falls back to the resources.
    EXPECT_EQ(manager->Load<engine::JsonAsset>("Data/notes"), nullptr);  // not JSON anywhere
}

}  // namespace
