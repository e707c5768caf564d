/*
 * Draws the simulated ads and banners as a canvas over the game. Create builds the whole object
 * tree once, with the ad and both banners hidden; afterwards the On... calls only change texts,
 * the ring's fill, banner placement and visibility. Each of them passes its event to mLog first,
 * then updates those objects whose handle still gives a pointer. The close button is the one path
 * back: it asks the side to cancel the ad, and hiding is left to OnAdHidden. OnAdShown must come
 * before OnAdCountdown, because it sets the total that the ring is measured against.
 */
#include "game/sdk/desktop/simulated_ad_overlay.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/text/text_style.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/prefab/ui_assets.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/widgets/button.h"
#include "framework/log/debuger.h"
#include "game/sdk/desktop/simulated_native_side.h"

namespace {

// The game's night palette (the demo window and the atlas use the same).
constexpr engine::Color Rgba(std::uint32_t rgba) {
    // Unpacks red from the highest byte down to alpha in the lowest, each scaled to 0..1:
    // 0xFFB347FF gives 255, 179, 71 and 255, so about 1.0, 0.70, 0.28 and 1.0.
    return {static_cast<float>((rgba >> 24) & 0xFF) / 255.0f,
            static_cast<float>((rgba >> 16) & 0xFF) / 255.0f, static_cast<float>((rgba >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgba & 0xFF) / 255.0f};
}
// The alpha byte 0xEB is 235 of 255, about 0.92, so the game stays faintly visible behind the ad.
constexpr engine::Color kBackdrop = Rgba(0x070A1CEB);
constexpr engine::Color kGold = Rgba(0xFFE9A8FF);
constexpr engine::Color kAmber = Rgba(0xFFB347FF);
constexpr engine::Color kBody = Rgba(0xD8E0FFFF);
constexpr engine::Color kMuted = Rgba(0x9AA6D6FF);
constexpr engine::Color kPaper = Rgba(0xFBF6EAFF);
constexpr engine::Color kInk = Rgba(0x2A2F4AFF);

struct BannerPlace {
    std::string_view name;
    glm::vec2 anchor;  // both anchors' x and y: 0 left/bottom, 1 right/top; 0.5 in x spans the width
};
// The first entry is also the fallback for unknown names in PlaceBanner, so "bottom" has to stay
// in front.
constexpr std::array<BannerPlace, 6> kBannerPlaces{{
    {"bottom", {0.5f, 0.0f}},
    {"bottom_left", {0.0f, 0.0f}},
    {"bottom_right", {1.0f, 0.0f}},
    {"top", {0.5f, 1.0f}},
    {"top_left", {0.0f, 1.0f}},
    {"top_right", {1.0f, 1.0f}},
}};

// The cast is unchecked: pass only objects created with a RectTransform, as Child and Build do.
engine::RectTransform& RectOf(engine::GameObject& object) {
    return *static_cast<engine::RectTransform*>(object.transform());
}

engine::GameObject& Child(engine::GameObject& parent, std::string name, glm::vec2 size,
                          glm::vec2 position = {}) {
    engine::GameObject& child =
        *parent.scene().CreateGameObjectWith<engine::RectTransform>(std::move(name), parent.transform());
    RectOf(child).SetSizeDelta(size);
    RectOf(child).SetAnchoredPosition(position);
    return child;
}

engine::GameObject& Stretched(engine::GameObject& parent, std::string name) {
    engine::GameObject& child = Child(parent, std::move(name), {});
    RectOf(child).Stretch();
    return child;
}

// An image of an atlas sprite (a plain colour when the atlas lacks it), nine-sliced where it has borders.
engine::UIImage& AddImage(engine::GameObject& object, engine::UIAssets& assets, std::string_view sprite,
                          engine::Color color, bool raycastTarget) {
    auto& image = *object.AddComponent<engine::UIImage>();
    if (!sprite.empty()) {
        image.SetSprite(assets.Sprite(sprite));
        // Sliced is the default for sprites here; callers that need the ring or the icon drawn
        // differently change the type on the returned image.
        image.SetType(engine::ImageType::Sliced);
    }
    image.SetColor(color);
    image.SetRaycastTarget(raycastTarget);
    return image;
}

// A centred label in the game's font. The strings shown come from the game and the native calls, so
// they are shown as written (no rich-text tags).
engine::Text& AddLabel(engine::GameObject& object, std::string_view text, int fontSize, engine::Color color,
                       bool bold = false) {
    auto& label = *object.AddComponent<engine::Text>();
    label.SetSupportRichText(false);
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetAlignment(engine::TextAnchor::MiddleCenter);
    label.SetFontStyle(bold ? engine::GlyphStyle::Bold : engine::GlyphStyle::Regular);
    label.SetRaycastTarget(false);
    return label;
}

// Builds a hidden strip whose width is still 0. PlaceBanner gives it its anchors and width, and
// sizes the rim, before OnBannerChanged first shows it. The strip itself takes touches, while its
// rim, label and mark let them through to it.
engine::GameObject& MakeBanner(engine::GameObject& root, engine::UIAssets& assets, std::string name,
                               std::string_view label) {
    engine::GameObject& banner = Child(root, std::move(name), {0.0f, SimulatedAdOverlay::kBannerHeight});
    AddImage(banner, assets, "", kPaper, true);
    // A gold rim on the side that faces the game (placed with the banner).
    AddImage(Child(banner, "edge", {0.0f, 6.0f}), assets, "", kAmber, false);
    engine::GameObject& text = Stretched(banner, "lb_banner");
    AddLabel(text, label, 46, kInk, true);
    // The "Ad" mark real banners carry in a corner.
    engine::GameObject& mark = Child(banner, "mark", {76.0f, 44.0f}, {20.0f, 0.0f});
    // Anchor and pivot both sit at the middle of the left edge, so the mark stays 20 units in from
    // the left and vertically centred whatever width the banner gets.
    RectOf(mark).SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    RectOf(mark).SetPivot({0.0f, 0.5f});
    AddImage(mark, assets, "badge_new", kAmber, false);
    AddLabel(Stretched(mark, "lb_mark"), "Ad", 28, kPaper, true);
    banner.SetActive(false);
    return banner;
}

}  // namespace

// The side is held weakly, so the overlay never keeps it alive and the close button has to lock it
// before use.
std::shared_ptr<SimulatedAdOverlay> SimulatedAdOverlay::Create(engine::Runtime& runtime,
                                                               std::weak_ptr<SimulatedNativeSide> side) {
    std::shared_ptr<SimulatedAdOverlay> overlay(new SimulatedAdOverlay(std::move(side)));
    overlay->Build(runtime);
    return overlay;
}

SimulatedAdOverlay::SimulatedAdOverlay(std::weak_ptr<SimulatedNativeSide> side) : mSide(std::move(side)) {}

SimulatedAdOverlay::~SimulatedAdOverlay() = default;

void SimulatedAdOverlay::Build(engine::Runtime& runtime) {
    engine::UIAssets& assets = engine::UIAssets::Of(runtime);
    engine::GameObject& root =
        *runtime.scene().CreateGameObjectWith<engine::RectTransform>(std::string(kObjectName));
    // Keeps the overlay across scene loads, so the handles stored below stay usable when the game
    // changes scene.
    root.SetDontDestroyOnLoad();
    auto& canvas = *root.AddComponent<engine::Canvas>();
    canvas.SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    canvas.SetSortingOrder(kSortingOrder);
    auto& scaler = *root.AddComponent<engine::CanvasScaler>();
    scaler.SetUiScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
    // Sizes and offsets in this file are in units of this 1080 by 1920 design: at that size the
    // 880-unit panel leaves 200 units of width free.
    scaler.SetReferenceResolution({1080.0f, 1920.0f});
    // The whole design stays on screen in a window of any shape.
    scaler.SetScreenMatchMode(engine::ScreenMatchMode::Expand);
    root.AddComponent<engine::GraphicRaycaster>();
    mRoot = &root;

    // Banners first: the ad draws over them.
    mBottomBanner = &MakeBanner(root, assets, "banner_bottom", "simulated banner");
    mNativeBanner = &MakeBanner(root, assets, "banner_native", "simulated native banner");

    engine::GameObject& ad = Stretched(root, "ad");
    AddImage(Stretched(ad, "bg"), assets, "", kBackdrop, true);  // takes every touch off the game

    engine::GameObject& panel = Child(ad, "panel", {880.0f, 960.0f});
    AddImage(panel, assets, "panel_popup", {1.0f, 1.0f, 1.0f, 1.0f}, true);
    AddLabel(Child(panel, "lb_title", {800.0f, 110.0f}, {0.0f, 332.0f}), "simulated ad", 80, kGold, true);
    AddImage(Child(panel, "divider", {620.0f, 12.0f}, {0.0f, 260.0f}), assets, "divider", kAmber, false);
    // The labels kept in members start empty where their text depends on the ad; OnAdShown and
    // ShowCountdown fill them before the ad becomes visible.
    mKind = &AddLabel(Child(panel, "lb_kind", {800.0f, 76.0f}, {0.0f, 186.0f}), "", 54, kAmber, true);
    mPlacement = &AddLabel(Child(panel, "lb_placement", {800.0f, 56.0f}, {0.0f, 114.0f}), "", 36, kMuted);
    // The ring empties as the seconds run out.
    engine::GameObject& ring = Child(panel, "ring", {260.0f, 260.0f}, {0.0f, -76.0f});
    // Overrides the sliced type set by AddImage, so the ring is drawn as one picture, without
    // nine-slicing.
    AddImage(ring, assets, "ring_frame", {1.0f, 1.0f, 1.0f, 1.0f}, false).SetType(engine::ImageType::Simple);
    engine::UIImage& fill = AddImage(Stretched(ring, "fill"), assets, "ring_fill", kAmber, false);
    // A radial fill from the top, clockwise; ShowCountdown lowers its amount from 1 towards 0 as
    // the seconds go by.
    fill.SetType(engine::ImageType::Filled);
    fill.SetFillMethod(engine::FillMethod::Radial360);
    fill.SetFillOrigin(static_cast<int>(engine::Origin360::Top));
    fill.SetFillClockwise(true);
    mRingFill = &fill;
    mCountdown = &AddLabel(Stretched(ring, "lb_countdown"), "", 120, kGold, true);
    mSecondsCaption = &AddLabel(Child(panel, "lb_seconds", {800.0f, 56.0f}, {0.0f, -250.0f}), "", 38, kBody);
    mHint = &AddLabel(Child(panel, "lb_hint", {780.0f, 56.0f}, {0.0f, -350.0f}), "", 34, kMuted);

    engine::GameObject& close = Child(ad, "btn_close", {132.0f, 132.0f}, {-48.0f, -48.0f});
    // Anchored and pivoted at the top right corner, so the offset of -48, -48 leaves a 48-unit gap
    // to both screen edges.
    RectOf(close).SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    RectOf(close).SetPivot({1.0f, 1.0f});
    AddImage(close, assets, "btn-round", {1.0f, 1.0f, 1.0f, 1.0f}, true);
    AddImage(Child(close, "icon", {64.0f, 64.0f}), assets, "icon_close", {1.0f, 1.0f, 1.0f, 1.0f}, false)
        .SetType(engine::ImageType::Simple);
    // The handler captures a copy of the weak pointer and not the overlay, so it does not depend
    // on this object's lifetime. If the side is already gone, the click does nothing.
    mCloseClicked = close.AddComponent<engine::Button>()->onClick.Subscribe([side = mSide] {
        if (const std::shared_ptr<SimulatedNativeSide> owner = side.lock()) {
            Debuger::Log("SIM: simulated ad closed early");
            owner->CancelAd();
        }
    });
    ad.SetActive(false);
    mAd = &ad;
}

// Fills in every text and the full ring before activating the ad, so the previous ad's contents
// never show. Without the ad object only mLog receives the event.
void SimulatedAdOverlay::OnAdShown(const SimulatedAdState& state) {
    mLog.OnAdShown(state);
    engine::GameObject* ad = mAd.Get();
    if (ad == nullptr) {
        return;
    }
    const bool rewarded = state.kind == SimulatedAdKind::RewardedVideo;
    if (engine::Text* kind = mKind.Get()) {
        kind->SetText(SimulatedAdKindName(state.kind));
    }
    if (engine::Text* placement = mPlacement.Get()) {
        placement->SetText("placement: " + state.placement);
    }
    if (engine::Text* hint = mHint.Get()) {
        hint->SetText(rewarded ? "Watch it to the end for the reward" : "The game goes on when it ends");
    }
    // The seconds left at the start serve as the ad's full length; this has to be set before
    // ShowCountdown divides by it.
    mTotalSeconds = state.remainingSeconds;
    ShowCountdown(state.remainingSeconds);
    ad->SetActive(true);
}

void SimulatedAdOverlay::OnAdCountdown(const SimulatedAdState& state) {
    mLog.OnAdCountdown(state);
    ShowCountdown(state.remainingSeconds);
}

// A cancelled ad and a finished one are hidden alike; the difference is only passed on to mLog.
void SimulatedAdOverlay::OnAdHidden(const SimulatedAdState& state, bool cancelled) {
    mLog.OnAdHidden(state, cancelled);
    if (engine::GameObject* ad = mAd.Get()) {
        ad->SetActive(false);
    }
}

void SimulatedAdOverlay::OnBannerChanged(SimulatedBanner banner, bool visible, std::string_view position) {
    mLog.OnBannerChanged(banner, visible, position);
    engine::GameObject* strip = (banner == SimulatedBanner::Bottom ? mBottomBanner : mNativeBanner).Get();
    if (strip == nullptr) {
        return;
    }
    // The position matters only when showing. When hiding it is ignored, so an empty or unknown
    // one causes no warning from PlaceBanner.
    if (visible) {
        PlaceBanner(RectOf(*strip), position);
    }
    strip->SetActive(visible);
}

// Shows the number and the share of the total still left: 12 of 15 seconds fill 0.8 of the ring. A
// total of 0 gives an empty ring instead of a division by zero.
void SimulatedAdOverlay::ShowCountdown(int seconds) {
    if (engine::Text* countdown = mCountdown.Get()) {
        countdown->SetText(std::to_string(seconds));
    }
    if (engine::UIImage* fill = mRingFill.Get()) {
        fill->SetFillAmount(
            mTotalSeconds > 0 ? static_cast<float>(seconds) / static_cast<float>(mTotalSeconds) : 0.0f);
    }
    if (engine::Text* caption = mSecondsCaption.Get()) {
        caption->SetText(seconds == 1 ? "second left" : "seconds left");
    }
}

// Turns a position name into anchors, pivot and size. For "top" the anchors run from (0, 1) to (1,
// 1) with pivot (0.5, 1), a full-width strip; for "bottom_right" anchors and pivot are all (1, 0),
// a strip of kBannerWidth in that corner. Every placement sets all of these values, so nothing
// remains from an earlier position.
void SimulatedAdOverlay::PlaceBanner(engine::RectTransform& banner, std::string_view position) {
    const BannerPlace* place = &kBannerPlaces.front();
    const auto found = std::find_if(kBannerPlaces.begin(), kBannerPlaces.end(),
                                    [position](const BannerPlace& p) { return p.name == position; });
    if (found != kBannerPlaces.end()) {
        place = &*found;
    } else {
        Debuger::LogWarning("SIM: unknown banner position \"", position,
                            "\"; the banner shows at the bottom");
    }
    // The exact comparison works because the anchor comes straight from the table, where 0.5 is
    // written as such and has an exact float value.
    const bool spansWidth = place->anchor.x == 0.5f;
    banner.SetAnchors(spansWidth ? glm::vec2(0.0f, place->anchor.y) : place->anchor,
                      spansWidth ? glm::vec2(1.0f, place->anchor.y) : place->anchor);
    // With the pivot equal to the table's anchor and a zero offset, the banner lies flush against
    // its screen edge and inside the screen.
    banner.SetPivot(place->anchor);
    // The size delta is added to the distance between the anchors, so 0 means the full width when
    // they span it, while anchors that coincide need the real width.
    banner.SetSizeDelta({spansWidth ? 0.0f : kBannerWidth, kBannerHeight});
    banner.SetAnchoredPosition({0.0f, 0.0f});
    // The rim lies along the edge that faces the game: the top of a bottom banner, the bottom of a top one.
    if (engine::Transform* edge = banner.Find("edge")) {
        auto& rim = *static_cast<engine::RectTransform*>(edge);
        // The opposite edge in the banner's own coordinates: a bottom banner has anchor y 0 and
        // gets its rim at 1, a top banner the reverse. Using y as the pivot too keeps the 6-unit
        // rim inside the strip.
        const float y = 1.0f - place->anchor.y;
        rim.SetAnchors({0.0f, y}, {1.0f, y});
        rim.SetPivot({0.5f, y});
        rim.SetSizeDelta({0.0f, 6.0f});
        rim.SetAnchoredPosition({0.0f, 0.0f});
    }
}
