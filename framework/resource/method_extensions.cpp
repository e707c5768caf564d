/*
 * Forwards a sprite name to SpriteTools and hands the result, null included, to the image.
 */
#include "framework/resource/method_extensions.h"

#include "engine/ui/ui_image.h"
#include "framework/resource/sprite_tools.h"

void MethodExtensions::SetSprite(engine::UIImage* image, std::string_view spriteName) {
    if (image == nullptr) {
        return;
    }
    image->SetSprite(SpriteTools::GetSprite(spriteName));
}
