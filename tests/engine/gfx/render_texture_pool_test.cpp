/*
 * Follows textures through a RenderTexturePool: Get hands out a matching free texture or makes
 * one, Release gives it back, and EndFrame and Trim destroy free ones. The tests compare the
 * returned pointers, so equality means that the very same texture was handed out again.
 */
#include "engine/gfx/render_texture_pool.h"

#include "engine/gfx/graphics.h"
#include "gfx_fixture.h"

#include <memory>

namespace {

using engine::RenderTextureFormat;

// Each test has a pool of its own, so counts do not depend on what other tests left in the device's.
class RenderTexturePoolTest : public gfxtest::GfxTest {
protected:
    void SetUp() override {
        GfxTest::SetUp();
        // Without a device there is nothing to build a pool on, so mPool stays empty in a skipped
        // test.
        if (!IsSkipped()) {
            mPool = std::make_unique<engine::RenderTexturePool>(Gfx());
        }
    }
    engine::RenderTexturePool& Pool() { return *mPool; }

private:
    std::unique_ptr<engine::RenderTexturePool> mPool;
};

TEST_F(RenderTexturePoolTest, ReleasedTexturesAreReusedForTheSameSizeFormatAndDepth) {
    auto first = Pool().Get(32, 16);
    ASSERT_TRUE(first);
    auto second = Pool().Get(32, 16);
    EXPECT_NE(first, second);  // the first is still in use
    EXPECT_EQ(Pool().InUseCount(), 2);

    Pool().Release(first);
    EXPECT_EQ(Pool().Get(32, 16), first);
    Pool().Release(first);
    // Each of these three requests differs from `first` in one respect: swapped sides, format, or
    // depth.
    EXPECT_NE(Pool().Get(16, 32), first);
    EXPECT_NE(Pool().Get(32, 16, RenderTextureFormat::R8), first);
    EXPECT_NE(Pool().Get(32, 16, RenderTextureFormat::RGBA8, true), first);
    // Only `first` is free: `second` and the three textures just made were not released.
    EXPECT_EQ(Pool().FreeCount(), 1);
}

TEST_F(RenderTexturePoolTest, ReuseResetsSamplingToTheRequest) {
    auto texture = Pool().Get({8, 8, RenderTextureFormat::RGBA8, false, engine::FilterMode::Point});
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Filter(), engine::FilterMode::Point);
    Pool().Release(texture);
    auto again = Pool().Get(8, 8);
    // The filter is no part of the match; the texture is reused and set to the requested filter,
    // here the default.
    EXPECT_EQ(again, texture);
    EXPECT_EQ(again->Filter(), engine::FilterMode::Bilinear);
}

TEST_F(RenderTexturePoolTest, IdleTexturesAreFreedAfterAWhile) {
    auto texture = Pool().Get(8, 8);
    Pool().Release(texture);
    // One frame short of the limit, so the texture is still there; the next EndFrame frees it.
    for (int frame = 0; frame < engine::RenderTexturePool::kIdleFrames - 1; ++frame) {
        Pool().EndFrame();
    }
    EXPECT_EQ(Pool().FreeCount(), 1);
    Pool().EndFrame();
    EXPECT_EQ(Pool().FreeCount(), 0);
    // A texture in use is never freed, however long it is held.
    auto held = Pool().Get(8, 8);
    for (int frame = 0; frame < engine::RenderTexturePool::kIdleFrames + 1; ++frame) {
        Pool().EndFrame();
    }
    EXPECT_EQ(Pool().InUseCount(), 1);
    Pool().Release(held);
    // Trim frees at once, without waiting for idle frames.
    Pool().Trim();
    EXPECT_EQ(Pool().FreeCount(), 0);
}

TEST_F(RenderTexturePoolTest, StrangersAndDoubleReleasesAreIgnoredWithALogLine) {
    auto stranger = engine::RenderTexture::Create(Gfx(), {4, 4});
    Pool().Release(stranger);
    auto texture = Pool().Get(4, 4);
    Pool().Release(texture);
    Pool().Release(texture);
    EXPECT_EQ(CountLines("did not come from the temporary pool"), 1);
    EXPECT_EQ(CountLines("released twice"), 1);
    // A second entry for one texture would let two later Get calls share it.
    EXPECT_EQ(Pool().FreeCount(), 1);
    EXPECT_EQ(Pool().Get(4, 4), texture);
}

TEST_F(RenderTexturePoolTest, ImpossibleRequestsGiveNull) {
    EXPECT_FALSE(Pool().Get(0, 4));
    // A failed request must not count as in use.
    EXPECT_EQ(Pool().InUseCount(), 0);
}

}  // namespace
