#pragma once
// The rating words that pop up where a hand-launched shell bursts: "perfect", "great", "good", "miss".
//
// Each word is drawn from its own stroked letters (a small geometric alphabet of the capitals these
// words use, leaning forward a little), as a bright sticker: a soft glow in the word's colour, a dark
// outline that keeps it readable over a bright burst, and a face shading from light at the top to the
// word's colour at the bottom. Perfect is gold on violet, great sky blue, good green, miss a quiet
// grey. The sprites are sized to their words (about 96 pixels tall).

#include <string>
#include <vector>

#include "tools/art/ui_sprite.h"

namespace art {

std::vector<UiSprite> MakeRatingWords();

// The word's letters as one signed distance (pixels) with the cap height `em` pixels and the top-left
// of the first letter at `origin`; its width in pixels goes to `width`. Only the capitals
// A C D E F G I M O P R S T are drawn; other characters leave a gap.
struct Lettering {
    std::vector<std::vector<glm::vec2>> strokes;  // polylines in pixels
    std::vector<glm::vec4> bounds;                // per stroke: min x, min y, max x, max y
    float halfWidth = 0.0f;
    float width = 0.0f;
    float operator()(glm::vec2 p) const;
};
Lettering LayOutWord(const std::string& capitals, glm::vec2 origin, float em, float weight);

}  // namespace art
