#pragma once
// MethodExtensions: small conveniences the windows use on UI components.
//
//   MethodExtensions::SetSprite(icon, "btn-grey");    // the "ui_main" sprite of that name
//
// Contracts:
// - SetSprite(image, name): nothing for a null image; otherwise the image shows
//   SpriteTools::GetSprite(name). An empty or unknown name clears the image's sprite.
// - Main thread only.

#include <string_view>

namespace engine {
class UIImage;
}

class MethodExtensions {
public:
    static void SetSprite(engine::UIImage* image, std::string_view spriteName);
};
