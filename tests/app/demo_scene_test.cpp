// The demo scene without a device: it builds its sky, six clouds and the sea, and its bursts burn
// cells out of the clouds over the first frames.

#include "app/demo_scene.h"

#include "app/app_host.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/rendering.h"
#include "game/clouds/destroyable_sprite.h"

#include <gtest/gtest.h>

namespace {

int IntactCells(const DestroyableSprite& cloud) {
    int count = 0;
    for (const GridInfo& cell : cloud.Grid().cells()) {
        count += cell.IsEmpty() ? 0 : 1;
    }
    return count;
}

int IntactCells(const std::vector<DestroyableSprite*>& clouds) {
    int count = 0;
    for (const DestroyableSprite* cloud : clouds) {
        count += IntactCells(*cloud);
    }
    return count;
}

TEST(DemoScene, BurnsHolesIntoSixCloudsUnderTheMainCamera) {
    std::vector<std::string> warnings;
    engine::ScopedLogSink sink{[&](engine::LogSeverity severity, std::string_view line) {
        if (severity != engine::LogSeverity::Info) {
            warnings.emplace_back(line);
        }
    }};
    engine::Runtime runtime;
    BuildDemoScene(runtime, AssetRoot());
    const auto clouds = runtime.scene().FindObjectsOfType<DestroyableSprite>();
    ASSERT_EQ(clouds.size(), 6u);
    ASSERT_NE(engine::Camera::main(), nullptr);
    const int before = IntactCells(clouds);
    EXPECT_GT(before, 1000);
    for (int frame = 0; frame < 120; ++frame) {
        runtime.Step(1.0 / 60.0);
    }
    const int after = IntactCells(clouds);
    EXPECT_LT(after, before - 100);
    // Every cloud was burnt somewhere, and none is gone.
    for (const DestroyableSprite* cloud : clouds) {
        EXPECT_LT(IntactCells(*cloud), cloud->OriginGridValidCount()) << cloud->name();
        EXPECT_FALSE(cloud->IsAllDestroyed(false)) << cloud->name();
    }
    // Without a device the bloom switches itself off, with its one warning; nothing else complains.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("does not support image effects"), std::string::npos);
}

}  // namespace
