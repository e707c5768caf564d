#pragma once
// The colours of the UI art (sRGB 0xRRGGBB; draw.h's Hex turns them into linear light).
//
// A calm night festival over the night sky: panels of deep indigo glass with thin warm gold rims,
// cream text surfaces, lantern red and jade as the two festive accents, and amber for what can be
// bought.

#include <cstdint>

namespace art::palette {

inline constexpr uint32_t kGlassDeep = 0x121133;   // panel glass, bottom
inline constexpr uint32_t kGlass = 0x1E1C4A;       // panel glass
inline constexpr uint32_t kGlassLight = 0x2E2B66;  // glass sheen, raised cards
inline constexpr uint32_t kGlassEdge = 0x4A46A0;   // the inner edge light of the glass
inline constexpr uint32_t kWell = 0x0B0A22;        // sunken wells and bar troughs

inline constexpr uint32_t kGoldLight = 0xFFE9B8;
inline constexpr uint32_t kGold = 0xE8BE72;
inline constexpr uint32_t kGoldDeep = 0xB0803E;
inline constexpr uint32_t kGoldShadow = 0x5C3B14;

inline constexpr uint32_t kCream = 0xFFF4DE;
inline constexpr uint32_t kCreamShade = 0xEAD6B4;
inline constexpr uint32_t kInk = 0x2A2340;  // text and lines on cream paper

inline constexpr uint32_t kLantern = 0xD8412F;  // festival red
inline constexpr uint32_t kLanternDeep = 0x8E1F1B;
inline constexpr uint32_t kJade = 0x3FBF86;
inline constexpr uint32_t kCoral = 0xFF5E5B;  // "new" marks

}  // namespace art::palette
