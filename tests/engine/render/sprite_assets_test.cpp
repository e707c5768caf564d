// Sprites through the resource system: a PNG of the assets folder as a readable sprite (uploaded when
// a device is attached), atlas entries with their rect, pivot and nine-slice border over it, and what a
// missing atlas, entry or texture gives.

#include "engine/render/sprite_assets.h"

#include <filesystem>
#include <fstream>

#include "engine/gfx/shader_library.h"
#include "engine/resources/asset_location.h"
#include "engine/resources/resources.h"
#include "render_fixture.h"
#include "tests/engine/support/log_capture.h"
#include "tests/engine/support/temp_folder.h"

namespace {

using engine::Color32;

// The half-transparent blue makes the alpha channel part of the check: a load that dropped alpha
// would give 255 there, and one that premultiplied it would give a blue of 128.
const Color32 kRed{255, 0, 0, 255};
const Color32 kBlue{0, 0, 255, 128};

// An assets folder without a manifest (the resource system lists it): a 16 x 8 picture whose left half
// is red and right half blue, an atlas over it, and a file that is not a PNG.
class SpriteAssetFolder {
public:
    // Writes the whole folder in the constructor, so the files are on disk before MountedResources
    // mounts it. Each ofstream is a temporary, closed at the end of its statement, so nothing is
    // left in a buffer when the loaders read.
    SpriteAssetFolder() : mFolder("sprite_assets_test") {
        engine::Image picture(16, 8, kRed);
        for (int y = 0; y < 8; ++y) {
            for (int x = 8; x < 16; ++x) {
                picture.At(x, y) = kBlue;
            }
        }
        picture.WritePng(mFolder.Path() / "sheet.png");
        std::ofstream(mFolder.Path() / "broken.png") << "not a picture";
        // The atlas names "sheet" as the texture for its entries. "right" takes it and covers x
        // from 8 to 15, the blue half; "lost" overrides it with a texture that the folder does not
        // have.
        std::ofstream(mFolder.Path() / "ui.atlas.json")
            << R"({"format":"atlas/1","texture":"sheet","pixelsPerUnit":50,"sprites":{)"
               R"("right":{"rect":[8,0,8,8],"pivot":[0,1],"border":[1,2,3,4]},)"
               R"("lost":{"rect":[0,0,4,4],"texture":"nowhere"}}})";
    }
    engine::AssetLocation Location() const { return {mFolder.Path(), {}}; }

private:
    testing_support::TempFolder mFolder;
};

// Mounts the folder in the given runtime's own resource system and registers the sprite loaders
// there, so each test with a new runtime has to go through here before it loads a sprite. The
// mount is checked with EXPECT because ASSERT cannot be used in a function that returns a value.
engine::Resources& MountedResources(engine::Runtime& runtime, const SpriteAssetFolder& folder) {
    engine::Resources& resources = runtime.Service<engine::Resources>();
    EXPECT_TRUE(resources.Mount(folder.Location()));
    engine::RegisterSpriteLoaders(resources);
    return resources;
}

TEST(SpriteAssets, WithoutADeviceASpriteHasItsSizeAndPixels) {
    testing_support::LogCapture log;
    SpriteAssetFolder folder;
    engine::Runtime runtime;
    engine::Resources& resources = MountedResources(runtime, folder);

    const auto sheet = resources.Load<engine::Sprite>("sheet");
    ASSERT_TRUE(sheet);
    // Compares the pointers, not the contents: the second load has to return the same object.
    EXPECT_EQ(sheet, resources.Load<engine::Sprite>("sheet")) << "cached";
    EXPECT_EQ(sheet->name, "sheet");
    // Nothing attached a device to this runtime, so there is no texture, while the pixels stay
    // readable on the CPU side.
    EXPECT_EQ(sheet->texture, nullptr);
    ASSERT_TRUE(sheet->pixels);
    EXPECT_EQ(sheet->pixels->At(0, 0), kRed);
    EXPECT_EQ(sheet->pixels->At(15, 7), kBlue);
    EXPECT_EQ(sheet->rect, (engine::PixelRect{0, 0, 16, 8}));
    EXPECT_EQ(sheet->border, glm::vec4(0.0f));

    const auto right = engine::LoadAtlasSprite(resources, "ui", "right");
    ASSERT_TRUE(right);
    EXPECT_EQ(right->name, "right");
    EXPECT_EQ(right->rect, (engine::PixelRect{8, 0, 8, 8}));
    EXPECT_EQ(right->pivot, glm::vec2(0.0f, 1.0f));
    EXPECT_EQ(right->pixelsPerUnit, 50.0f);
    EXPECT_EQ(right->border, glm::vec4(1, 2, 3, 4));
    EXPECT_EQ(right->pixels, sheet->pixels) << "atlas sprites share their texture's pixels";
    // Uv holds the lower and upper corners, not a corner and a size: x runs from 8/16 = 0.5 to
    // 16/16 = 1, y from 0/8 to 8/8.
    EXPECT_EQ(right->Uv(), glm::vec4(0.5f, 0.0f, 1.0f, 1.0f));
}

TEST(SpriteAssets, MissingAtlasesEntriesAndTexturesGiveNullWithALogLine) {
    SpriteAssetFolder folder;
    engine::Runtime runtime;
    engine::Resources& resources = MountedResources(runtime, folder);
    struct Case {
        const char* atlas;
        const char* name;
        const char* logged;
    };
    // The cases fail at successive stages: the entry lookup in a good atlas, the texture of an
    // entry that exists, and the atlas itself. Each pass has its own capture, so a line logged by
    // an earlier case cannot satisfy a later one.
    for (const Case& c :
         {Case{"ui", "absent", "no sprite 'absent'"}, Case{"ui", "lost", "no texture 'nowhere'"},
          Case{"elsewhere", "right", "no asset 'elsewhere'"}}) {
        testing_support::LogCapture log;
        EXPECT_EQ(engine::LoadAtlasSprite(resources, c.atlas, c.name), nullptr) << c.name;
        EXPECT_TRUE(log.Contains(c.logged)) << c.name;
    }
    testing_support::LogCapture log;
    // The file exists under this name, so what fails is the decoding and not the lookup.
    EXPECT_EQ(resources.Load<engine::Sprite>("broken"), nullptr);
    EXPECT_TRUE(log.Contains("'broken' is not a readable PNG"));
}

class SpriteAssetsOnDevice : public rendertest::SceneTest {};

TEST_F(SpriteAssetsOnDevice, TheTextureIsUploadedAndSharedByAtlasSprites) {
    SpriteAssetFolder folder;
    engine::Resources& resources = MountedResources(runtime(), folder);
    const auto sheet = resources.Load<engine::Sprite>("sheet");
    // Both pointers are checked in an ASSERT because the next lines dereference the texture.
    ASSERT_TRUE(sheet && sheet->texture);
    EXPECT_EQ(sheet->texture->Width(), 16);
    EXPECT_EQ(sheet->texture->Height(), 8);
    const auto right = engine::LoadAtlasSprite(resources, "ui", "right");
    ASSERT_TRUE(right);
    // The same texture object, so an atlas entry adds a rect over the sheet and no second upload.
    EXPECT_EQ(right->texture, sheet->texture);
}

TEST_F(SpriteAssetsOnDevice, AttachingWithAssetShadersReadsTheResourceSystemsFolder) {
    const std::filesystem::path assets = std::filesystem::path(FW_SOURCE_DIR) / "assets";
    // The asset location is global. It is set just for the attach call and emptied before the
    // first ASSERT, so that a failing check cannot return early and leave it set for later tests.
    // That Root() still names the folder afterwards shows it was taken during the attach.
    engine::SetAssetLocation({assets, {}});
    rendering().AttachWithAssetShaders(&Gfx());
    engine::SetAssetLocation({});
    ASSERT_NE(rendering().shaders(), nullptr);
    EXPECT_EQ(rendering().shaders()->Root(), assets / "Shaders");
    EXPECT_NE(rendering().FindShader("Sprites/Default"), nullptr);
    // A null device leaves no shader library behind, even though one was attached just before.
    rendering().AttachWithAssetShaders(nullptr);
    EXPECT_EQ(rendering().shaders(), nullptr);
}

}  // namespace
