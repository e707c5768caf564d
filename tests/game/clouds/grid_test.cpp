// The cell grid of a destroyable sprite, without a device: its size and initial values, hits, "all
// destroyed", aim points, reset, coordinates and the shared cache of initial grids.

#include "game/clouds/destroyable_sprite.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

class GridTest : public ::testing::Test {
protected:
    void SetUp() override { GridInfoCache::ClearAll(); }
    void TearDown() override { GridInfoCache::ClearAll(); }

    // A readable sprite of the picture (no device), ppu pixels per unit.
    static std::shared_ptr<engine::Sprite> SpriteOf(const engine::Image& picture, float ppu = 8.0f) {
        return engine::MakeSprite(nullptr, picture, {.pixelsPerUnit = ppu, .readable = true}, "picture");
    }
    DestroyableSprite* Make(std::shared_ptr<engine::Sprite> sprite, int cellSize = 8,
                            glm::vec3 position = {}) {
        engine::GameObject* object = engine::GameObject::Create("cloud");
        object->transform()->SetPosition(position);
        object->AddComponent<engine::SpriteRenderer>(std::move(sprite));
        // The cell size is scene data, set before the component wakes.
        engine::Scene::CreationBatch batch(object->scene());
        auto* cloud = object->AddComponent<DestroyableSprite>();
        cloud->pixelSizePerGrid = cellSize;
        return cloud;
    }
    DestroyableSprite* Make(const engine::Image& picture, int cellSize = 8, glm::vec3 position = {}) {
        return Make(SpriteOf(picture), cellSize, position);
    }
    static int IntactCells(const DestroyableSprite& cloud) {
        int count = 0;
        for (const GridInfo& cell : cloud.Grid().cells()) {
            count += cell.IsEmpty() ? 0 : 1;
        }
        return count;
    }
    int CountLines(const std::string& part) const {
        int count = 0;
        for (const std::string& line : mLines) {
            count += line.find(part) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    engine::Runtime mRuntime;
    std::vector<std::string> mLines;
    engine::ScopedLogSink mSink{
        [this](engine::LogSeverity, std::string_view line) { mLines.emplace_back(line); }};
};

const engine::Color32 kSolid{255, 255, 255, 255};

TEST_F(GridTest, CellsCoverTheTextureAndAverageOnlyThePixelsThatExist) {
    struct Case {
        int width, height, rows, columns;
    };
    for (const Case c :
         {Case{256, 128, 16, 32}, Case{250, 130, 17, 32}, Case{8, 8, 1, 1}, Case{1, 9, 2, 1}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        DestroyableSprite* cloud = Make(engine::Image(c.width, c.height, kSolid));
        EXPECT_EQ(cloud->Grid().rows(), c.rows);
        EXPECT_EQ(cloud->Grid().columns(), c.columns);
        EXPECT_EQ(cloud->OriginGridValidCount(), c.rows * c.columns);
        // Every cell, the clipped ones along the top and right included, averages to full alpha.
        for (const GridInfo& cell : cloud->Grid().cells()) {
            ASSERT_FLOAT_EQ(cell.data, 1.0f) << cell.gx << "," << cell.gy;
        }
    }
    // Row 0 is the bottom of the picture; a cell half covered averages to a half.
    engine::Image picture(16, 16);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 4; ++x) {
            picture.At(x, y) = kSolid;
        }
    }
    DestroyableSprite* cloud = Make(picture);
    EXPECT_FLOAT_EQ(cloud->Grid().At(0, 0).data, 0.5f);
    EXPECT_FLOAT_EQ(cloud->Grid().At(1, 0).data, 0.0f);
    EXPECT_EQ(cloud->OriginGridValidCount(), 1);
    EXPECT_FLOAT_EQ(cloud->PerGridSize(), 1.0f);  // 8 pixels at 8 pixels per unit
}

TEST_F(GridTest, AnEmptyCellIsNeverHitCountedOrOfferedAsAnAimPoint) {
    engine::Image picture(16, 8, kSolid);
    for (int y = 0; y < 8; ++y) {
        for (int x = 8; x < 16; ++x) {
            picture.At(x, y) = {255, 255, 255, 0};
        }
    }
    DestroyableSprite* cloud = Make(picture);  // 2 x 1 units, cells centred at x = -0.5 and 0.5
    const DestroyResult result = cloud->DestroyPixel({0.0f, 0.0f, 0.0f}, 5.0f, 0.1f);
    EXPECT_EQ(result.hitCount, 1);
    EXPECT_FLOAT_EQ(cloud->Grid().At(0, 1).data, 0.0f);
    for (int i = 0; i < 20; ++i) {
        glm::vec3 aim;
        ASSERT_TRUE(cloud->TryGetRandomPositionInside(aim, false));
        EXPECT_EQ(aim, glm::vec3(-0.5f, 0.0f, 0.0f));
    }
}

TEST_F(GridTest, ARadiusOfZeroHitsExactlyTheCellOfTheHitPoint) {
    DestroyableSprite* cloud = Make(engine::Image(32, 32, kSolid));  // 4 x 4 cells of 1 unit
    const DestroyResult result = cloud->DestroyPixel({0.2f, -1.7f, 0.0f}, 0.0f, 0.25f);
    EXPECT_TRUE(result.isHit);
    EXPECT_EQ(result.hitCount, 1);
    EXPECT_EQ(cloud->WorldToGridPos({0.2f, -1.7f, 0.0f}), glm::vec2(2.0f, 0.0f));
    EXPECT_FLOAT_EQ(cloud->Grid().At(0, 2).data, 0.75f);
    EXPECT_EQ(IntactCells(*cloud), 16);
}

TEST_F(GridTest, AHitCentredOutsideTheSpriteStillReachesCellsWithinItsRadius) {
    DestroyableSprite* cloud = Make(engine::Image(32, 32, kSolid));
    // One and a half cells left of the sprite: the hit cell is column -2, so column 0 is 2 cells away.
    const DestroyResult result = cloud->DestroyPixel({-3.5f, 0.5f, 0.0f}, 2.0f, 1.0f);
    EXPECT_EQ(result.hitCount, 1);
    EXPECT_TRUE(cloud->Grid().At(2, 0).IsEmpty());
    EXPECT_EQ(cloud->DestroyPixel({-30.0f, 0.5f, 0.0f}, 2.0f, 1.0f).hitCount, 0);
}

TEST_F(GridTest, RepeatedHitsGoBelowZeroAndTheEmptyingHitStillCounts) {
    DestroyableSprite* cloud = Make(engine::Image(8, 8, kSolid));
    const float expected[] = {0.6f, 0.2f, -0.2f};
    for (float left : expected) {
        EXPECT_EQ(cloud->DestroyPixel({0.0f, 0.0f, 0.0f}, 0.0f, 0.4f).hitCount, 1);
        EXPECT_NEAR(cloud->Grid().At(0, 0).data, left, 1e-6f);
    }
    EXPECT_TRUE(cloud->Grid().At(0, 0).IsEmpty());
    EXPECT_TRUE(cloud->IsAllDestroyed(false));
    const DestroyResult after = cloud->DestroyPixel({0.0f, 0.0f, 0.0f}, 0.0f, 0.4f);
    EXPECT_FALSE(after.isHit);
    EXPECT_EQ(after.hitCount, 0);
}

TEST_F(GridTest, DamageThatIsNotAPositiveNumberChangesNothingAndHugeDamageStaysFinite) {
    DestroyableSprite* cloud = Make(engine::Image(16, 16, kSolid));
    for (float damage : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_EQ(cloud->DestroyPixel({0.0f, 0.0f, 0.0f}, 10.0f, damage).hitCount, 0) << damage;
    }
    EXPECT_EQ(IntactCells(*cloud), 4);
    // What an infinite thickness would turn into: every covered cell empties, nothing becomes NaN.
    EXPECT_EQ(cloud->DestroyPixel({0.0f, 0.0f, 0.0f}, 10.0f, std::numeric_limits<float>::infinity()).hitCount,
              4);
    for (const GridInfo& cell : cloud->Grid().cells()) {
        EXPECT_TRUE(std::isfinite(cell.data));
        EXPECT_TRUE(cell.IsEmpty());
    }
}

TEST_F(GridTest, ScalingTheSpriteShrinksTheRadiusInCells) {
    DestroyableSprite* cloud = Make(engine::Image(128, 128, kSolid));  // 16 x 16 cells
    const int atScaleOne = cloud->DestroyPixel({0.0f, 0.0f, 0.0f}, 4.0f, 0.1f).hitCount;
    cloud->DoReset();
    cloud->SetScale(2.0f);
    EXPECT_EQ(cloud->transform()->localScale(), glm::vec3(2.0f, 2.0f, 1.0f));
    const int atScaleTwo = cloud->DestroyPixel({0.0f, 0.0f, 0.0f}, 4.0f, 0.1f).hitCount;
    // Radius 4 cells, then 2: the cells whose centres lie in those discs around the hit cell.
    EXPECT_EQ(atScaleOne, 49);
    EXPECT_EQ(atScaleTwo, 13);
}

TEST_F(GridTest, OnScreenRuleLeavesOutCellsOutsideTheMainCamera) {
    // The left half of the picture is transparent, the right half solid and pushed off screen.
    engine::Image picture(32, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 16; x < 32; ++x) {
            picture.At(x, y) = kSolid;
        }
    }
    engine::GameObject* cameraObject = engine::GameObject::Create("camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(2.0f);
    // The view spans x within +-2 * 9/16 = +-1.125; the sprite (4 units wide) starts at x = -1.
    DestroyableSprite* cloud = Make(picture, 8, {1.0f, 0.0f, 0.0f});
    EXPECT_FALSE(cloud->IsAllDestroyed(false));
    EXPECT_TRUE(cloud->IsAllDestroyed(true));
    glm::vec3 aim;
    EXPECT_FALSE(cloud->TryGetRandomPositionInside(aim, true));
    EXPECT_EQ(aim, glm::vec3(0.0f));
    ASSERT_TRUE(cloud->TryGetRandomPositionInside(aim, false));
    EXPECT_GT(aim.x, 1.0f);
    // Moved into view, its solid cells count again.
    cloud->transform()->SetPosition({-1.5f, 0.0f, 0.0f});
    EXPECT_FALSE(cloud->IsAllDestroyed(true));
}

TEST_F(GridTest, ResetBringsBackTheInitialGrid) {
    DestroyableSprite* cloud = Make(engine::Image(32, 32, kSolid));
    cloud->DestroyPixel({0.0f, 0.0f, 0.0f}, 10.0f, 5.0f);
    EXPECT_TRUE(cloud->IsAllDestroyed(false));
    cloud->DoReset();
    EXPECT_EQ(IntactCells(*cloud), 16);
    EXPECT_FLOAT_EQ(cloud->Grid().At(3, 3).data, 1.0f);
}

TEST_F(GridTest, CoordinatesFollowTheObjectsPlacement) {
    DestroyableSprite* cloud = Make(engine::Image(32, 16, kSolid), 8, {10.0f, 5.0f, 0.0f});  // 4 x 2 units
    EXPECT_EQ(cloud->GridToWorldPos(0, 0), glm::vec3(8.5f, 4.5f, 0.0f));
    EXPECT_EQ(cloud->WorldToGridPos({11.9f, 5.1f, 0.0f}), glm::vec2(3.0f, 1.0f));
    EXPECT_EQ(cloud->WorldToUV({10.0f, 4.0f, 0.0f}), glm::vec2(0.5f, 0.0f));
    EXPECT_EQ(cloud->WorldToUV({6.0f, 5.0f, 0.0f}), glm::vec2(-0.5f, 0.5f));  // not clamped
    // Turned a quarter to the left, the sprite's columns run up the screen.
    cloud->transform()->SetEulerAngles({0.0f, 0.0f, 90.0f});
    const glm::vec3 corner = cloud->GridToWorldPos(0, 0);
    EXPECT_NEAR(corner.x, 10.5f, 1e-5f);
    EXPECT_NEAR(corner.y, 3.5f, 1e-5f);
    EXPECT_EQ(cloud->WorldToGridPos(corner), glm::vec2(0.0f, 0.0f));
}

TEST_F(GridTest, InitialGridsAreSharedPerPictureAndCellSize) {
    auto sprite = SpriteOf(engine::Image(256, 128, kSolid));
    DestroyableSprite* fine = Make(sprite, 8);
    DestroyableSprite* coarse = Make(sprite, 16);
    DestroyableSprite* again = Make(sprite, 8);
    EXPECT_EQ(GridInfoCache::Count(), 2u);
    // Each keeps the grid of its own cell size, and its own working copy.
    EXPECT_EQ(fine->Grid().columns(), 32);
    EXPECT_EQ(coarse->Grid().columns(), 16);
    EXPECT_EQ(coarse->Grid().rows(), 8);
    EXPECT_EQ(coarse->OriginGridValidCount(), 128);
    fine->DestroyPixel({0.0f, 0.0f, 0.0f}, 100.0f, 2.0f);
    EXPECT_TRUE(fine->IsAllDestroyed(false));
    EXPECT_FALSE(again->IsAllDestroyed(false));
    EXPECT_EQ(again->OriginGridValidCount(), 512);
}

TEST_F(GridTest, ACachedGridGoesWithItsPicture) {
    auto picture = std::make_shared<const engine::Image>(8, 8, kSolid);
    auto grid = std::make_shared<const GridInfoArray>(BuildInitialGrid(*picture, 8));
    GridInfoCache::CacheIfNeed(picture, 8, grid, 1);
    ASSERT_NE(GridInfoCache::Get(picture, 8), nullptr);
    EXPECT_EQ(GridInfoCache::Get(picture, 4), nullptr);
    EXPECT_EQ(GridInfoCache::Get(nullptr, 8), nullptr);
    // A second store for the same picture keeps the first entry.
    GridInfoCache::CacheIfNeed(picture, 8, std::make_shared<const GridInfoArray>(), 7);
    EXPECT_EQ(GridInfoCache::Get(picture, 8)->gridValidCount, 1);

    // Once the picture is freed, another picture at its address is not taken for it. (The stand-in
    // only carries the old address; it is never read.)
    const engine::Image* address = picture.get();
    picture.reset();
    const std::shared_ptr<const engine::Image> newcomer(std::make_shared<int>(0), address);
    EXPECT_EQ(GridInfoCache::Get(newcomer, 8), nullptr);
    EXPECT_EQ(GridInfoCache::Count(), 0u);
}

TEST_F(GridTest, BadSetupsAreLoggedAndLeaveASafeSprite) {
    DestroyableSprite* zeroCells = Make(engine::Image(16, 16, kSolid), 0);
    EXPECT_EQ(zeroCells->pixelSizePerGrid, DestroyableSprite::kDefaultPixelSizePerGrid);
    EXPECT_EQ(zeroCells->Grid().columns(), 2);
    EXPECT_EQ(CountLines("pixelSizePerGrid 0 is below 1"), 1);

    auto unreadable = engine::MakeSprite(nullptr, engine::Image(16, 16, kSolid), {.pixelsPerUnit = 8.0f});
    DestroyableSprite* blind = Make(unreadable);
    EXPECT_EQ(CountLines("is not readable on the CPU"), 1);
    EXPECT_TRUE(blind->Grid().IsEmpty());
    EXPECT_EQ(blind->DestroyPixel({0.0f, 0.0f, 0.0f}, 1.0f, 1.0f).hitCount, 0);

    engine::GameObject* bare = engine::GameObject::Create("bare");
    bare->AddComponent<DestroyableSprite>();
    EXPECT_EQ(CountLines("has no SpriteRenderer"), 1);
}

TEST_F(GridTest, ACopyStartsFromTheWholeGrid) {
    DestroyableSprite* cloud = Make(engine::Image(16, 16, kSolid), 4);
    cloud->DestroyPixel({0.0f, 0.0f, 0.0f}, 100.0f, 2.0f);
    engine::GameObject* copy = engine::Instantiate(*cloud->gameObject());
    auto* copied = copy->GetComponent<DestroyableSprite>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->pixelSizePerGrid, 4);
    EXPECT_EQ(copied->Grid().columns(), 4);
    EXPECT_FALSE(copied->IsAllDestroyed(false));
    EXPECT_TRUE(cloud->IsAllDestroyed(false));
}

}  // namespace
