#include "framework/resource/sprite_tools.h"

#include <gtest/gtest.h>

#include "framework/resource/resource_manager.h"
#include "resource_fixture.h"

namespace {

using resourcetest::ResourceTest;

TEST_F(ResourceTest, SpritesComeByNameFromTheMainAtlas) {
    EXPECT_EQ(SpriteTools::GetSprite(""), nullptr);
    EXPECT_EQ(SpriteTools::GetSprite("no such sprite"), nullptr);
    EXPECT_EQ(SpriteTools::LoadSprite("no_atlas", "btn-grey"), nullptr);

    auto grey = SpriteTools::GetSprite("btn-grey");
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(grey->rect, glm::vec4(0, 0, 120, 48));
    EXPECT_EQ(grey->border, glm::vec4(12, 12, 12, 12));
    auto star = SpriteTools::LoadSprite("ui_main", "星星1");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->texture, "UI/Atlas/ui_main_0");

    // The atlas was loaded once, through the resource manager.
    EXPECT_EQ(ResourceManager::Instance()->cachedCount(), 1u);
    // Once the caches let the atlas go (a new game, a remount), the next lookup loads it again.
    ResourceManager::Instance()->Clear();
    res().Clear();
    grey.reset();
    star.reset();
    EXPECT_NE(SpriteTools::GetSprite("btn-grey"), nullptr);
    EXPECT_EQ(ResourceManager::Instance()->cachedCount(), 1u);
}

}  // namespace
