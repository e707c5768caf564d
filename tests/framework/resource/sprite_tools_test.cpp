#include "framework/resource/sprite_tools.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "framework/resource/method_extensions.h"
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
    EXPECT_EQ(grey->name, "btn-grey");
    EXPECT_EQ(grey->rect.width, 120);
    EXPECT_EQ(grey->rect.height, 48);
    EXPECT_EQ(grey->border, glm::vec4(12, 12, 12, 12));
    EXPECT_EQ(grey->textureSize, glm::ivec2(256, 64));  // the atlas page's size
    auto star = SpriteTools::LoadSprite("ui_main", "星星1");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->rect.x, 120);
    // A second lookup is served from what the first made.
    EXPECT_EQ(SpriteTools::GetSprite("btn-grey"), grey);

    // The atlas was loaded once, through the resource manager.
    EXPECT_EQ(ResourceManager::Instance()->cachedCount(), 1u);
    // Once the caches let the atlas go (a new game, a remount), the next lookup loads it again.
    ResourceManager::Instance()->Clear();
    res().Clear();
    EXPECT_NE(SpriteTools::GetSprite("btn-grey"), nullptr);
    EXPECT_EQ(ResourceManager::Instance()->cachedCount(), 1u);
}

TEST_F(ResourceTest, SetSpriteShowsANamedSpriteAndClearsForNoName) {
    MethodExtensions::SetSprite(nullptr, "btn-grey");  // no image: nothing happens

    engine::GameObject* go = runtime.scene().CreateGameObjectWith<engine::RectTransform>("icon");
    auto* image = go->AddComponent<engine::UIImage>();
    MethodExtensions::SetSprite(image, "btn-grey");
    ASSERT_NE(image->sprite(), nullptr);
    EXPECT_EQ(image->sprite(), SpriteTools::GetSprite("btn-grey"));

    MethodExtensions::SetSprite(image, "星星1");
    ASSERT_NE(image->sprite(), nullptr);
    EXPECT_EQ(image->sprite()->name, "星星1");

    MethodExtensions::SetSprite(image, "no such sprite");
    EXPECT_EQ(image->sprite(), nullptr);
    MethodExtensions::SetSprite(image, "星星1");
    MethodExtensions::SetSprite(image, "");
    EXPECT_EQ(image->sprite(), nullptr);
}

}  // namespace
