#pragma once
// A sprite of the UI atlas as the generators make it, before packing.

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "tools/art/image.h"

namespace art {

// Page groups: sprites of one group share atlas pages, and groups never share one.
inline constexpr const char* kGroupUi = "ui";
inline constexpr const char* kGroupFireworks = "fireworks";
inline constexpr const char* kGroupPostcards = "postcards";

struct UiSprite {
    std::string name;  // exactly as the game asks for it ("btn-grey", "emitter_Peony", "明信片_3")
    std::string group = kGroupUi;
    Image image;             // straight RGBA in linear light, row 0 at the top; its size is the native size
    glm::vec4 border{0.0f};  // nine-slice insets [left, bottom, right, top] in pixels (0 = not sliced)
    glm::vec2 pivot{0.5f};   // share of the rect from its lower-left corner
};

}  // namespace art
